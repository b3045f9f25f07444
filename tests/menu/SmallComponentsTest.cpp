// Tips, the books viewer, the keychain, the internet gate and the random looks of other cars.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "harness/TestWorld.h"
#include "menu/AI_STYLE_SELECTOR.h"
#include "menu/BOOKS_MENU.h"
#include "menu/BRELOK.h"
#include "menu/BRELOK_.h"
#include "menu/COLOR_CHANGER.h"
#include "menu/INTERNTER_CHECK.h"
#include "menu/MENU_MANAGER.h"
#include "menu/SOVET.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderService.h"
#include "platform/services/ProfileStore.h"
#include "platform/ui/Button.h"

TEST(Tips, LastTwoIndicesDifferOnlyInRussian) {
  vkt::TestWorld w;  // the tips are read from its assets
  EXPECT_EQ(SOVET::tip(26, 0), SOVET::tip(27, 0));
  EXPECT_NE(SOVET::tip(26, 1), SOVET::tip(27, 1));
  EXPECT_TRUE(SOVET::tip(26, 1).starts_with("Участвуйте в дрифте на льду"));
  EXPECT_TRUE(SOVET::tip(27, 1).starts_with("Участвуйте в ралли марафоне"));
  EXPECT_TRUE(SOVET::tip(25, 0).starts_with("\tCan't get away"));
}

TEST(Tips, DrawnTipIsShownInTheCurrentLanguage) {
  vkt::TestWorld w;
  MENU_MANAGER::LANGUNAGE = 1;
  w.profile().set_int("LANGUAGE", 1);
  auto* o = w.engine().create_object("TIP");
  // The object stays off until both components are on it, because the tip looks for its text as
  // soon as it is switched on. No frame is run before the checks.
  o->set_active(false);
  auto* text = o->add_component<vk::Text>();
  auto* tip = o->add_component<SOVET>();
  o->set_active(true);
  // GFG is the drawn index, from 0 to 27, and the text must be the one for that index.
  EXPECT_GE(tip->GFG, 0);
  EXPECT_LT(tip->GFG, 28);
  EXPECT_EQ(text->text, SOVET::tip(tip->GFG, 1));
}

// ID counts books from 1 while the BOOKS list counts from 0, so book 2 is BOOKS[1]. A book whose
// key is not set shows the NOT_AV page instead of its own.
TEST(Books, PagingShowsFoundBooksAndTheNotFoundPage) {
  vkt::TestWorld w;
  w.profile().set_int("BOOK2", 1);
  auto* viewer = w.engine().create_object("BOOKS_");
  viewer->set_active(false);
  auto* books = viewer->add_component<BOOKS_MENU>();
  // Pages start switched off, so any page found active later was opened by the viewer.
  for (int k = 1; k <= 25; ++k) {
    auto* page = w.engine().create_object("BOOK" + std::to_string(k), viewer);
    page->set_active(false);
    books->BOOKS.emplace_back(page);
  }
  books->NOT_AV = w.engine().create_object("NOT_AV", viewer);
  books->KK = w.engine().create_object("KK", viewer)->add_component<vk::Text>();
  viewer->set_active(true);
  w.frames(1);
  EXPECT_TRUE(books->NOT_AV->active_self()) << "book 1 not found";
  EXPECT_EQ(books->KK->text, "1/25");
  books->NEXT();
  EXPECT_FALSE(books->NOT_AV->active_self());
  EXPECT_TRUE(books->BOOKS[1]->active_self());
  EXPECT_EQ(books->KK->text, "2/25");
  // The first step back goes from book 2 to book 1, and the second has nowhere to go and leaves ID
  // at 1.
  books->PREV();
  books->PREV();  // at the first book: only the refusal sound
  EXPECT_EQ(books->ID, 1);
  EXPECT_FALSE(books->BOOKS[1]->active_self());
  // Thirty steps from book 1 would reach 31, so this runs into the upper end and must stop at 25.
  for (int i = 0; i < 30; ++i) books->NEXT();
  EXPECT_EQ(books->ID, 25);
}

TEST(Keychain, ChooserShowsStoredChoiceAndCarShowsTheModel) {
  vkt::TestWorld w;
  w.profile().set_int("BRELOK", 2);
  auto* chooser = w.engine().create_object("KEYCHAIN");
  chooser->set_active(false);
  auto* c = chooser->add_component<BRELOK_>();
  c->RUS = w.engine().create_object("RUS", chooser);
  c->ENG = w.engine().create_object("ENG", chooser);
  c->RUS_ = c->RUS->add_component<vk::Dropdown>();
  c->ENG_ = c->ENG->add_component<vk::Dropdown>();
  // Four entries make 2 and 3 valid choices, with entry 0 standing for no keychain.
  for (auto* d : {c->RUS_.get(), c->ENG_.get()}) d->options = {"-", "a", "b", "c"};
  chooser->set_active(true);
  // LANGUAGE is not set in this profile, so the English dropdown is the one shown and filled from
  // the stored choice.
  EXPECT_EQ(c->ENG_->value, 2);
  EXPECT_TRUE(c->ENG->active_self());
  EXPECT_FALSE(c->RUS->active_self());
  c->ENG_->value = 3;
  // The handler is called by hand because nothing is bound to the dropdown in this small scene.
  c->SAVE_BRELOK_ENG();
  EXPECT_EQ(w.profile().get_int("BRELOK"), 3);

  auto* car = w.engine().create_object("BRELOK");
  car->set_active(false);
  auto* in_car = car->add_component<BRELOK>();
  for (int i = 0; i < 3; ++i) {
    auto* model = w.engine().create_object("MODEL" + std::to_string(i), car);
    model->set_active(false);
    in_car->OBJ.emplace_back(model);
  }
  car->set_active(true);
  w.frames(1);
  // Choice n shows OBJ[n - 1], since 0 is taken by "none": the 3 saved above shows OBJ[2].
  EXPECT_TRUE(in_car->OBJ[2]->active_self());
  EXPECT_FALSE(in_car->OBJ[0]->active_self());
  // The component switches itself off once the model is chosen, so it costs nothing per frame
  // afterwards.
  EXPECT_FALSE(in_car->enabled());

  w.profile().set_int("BRELOK", 0);
  auto* none = w.engine().create_object("BRELOK_NONE");
  none->add_component<BRELOK>();
  w.frames(2);
  EXPECT_EQ(w.engine().find("BRELOK_NONE"), nullptr) << "no keychain: the object goes";
}

// IS_BUTTON picks the reaction to being offline. Left at its default the object stays and its
// button stops responding; set to false the whole object is switched off.
TEST(InternetGate, OfflineGreysTheButtonOrHidesTheObject) {
  vkt::TestWorld w({.offline = true});
  auto* b = w.engine().create_object("SHARE");
  b->set_active(false);
  auto* button = b->add_component<vk::Button>();
  b->add_component<INTERNTER_CHECK>();
  auto* o = w.engine().create_object("BANNER");
  o->set_active(false);
  // Set while the object is still inactive, because the check runs on activation and no frame
  // follows it.
  o->add_component<INTERNTER_CHECK>()->IS_BUTTON = false;
  b->set_active(true);
  o->set_active(true);
  EXPECT_FALSE(button->interactable);
  EXPECT_FALSE(o->active_self());
}

TEST(OtherCars, EachDrawsItsOwnLiveryAndColourFromItsLists) {
  vkt::TestWorld w;
  const std::vector<vk::TextureRef> liveries{{{"WINTER_1"}}, {{"WINTER_2"}}, {{"RALLY_1"}}};
  const std::vector<vk::Color> colours{{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
  std::vector<vk::MeshRenderer*> liveried, coloured;
  // Each car starts from the shared CAR_PAINT material, so a component that wrote to it directly
  // would repaint all the others.
  auto car = [&](const char* name) {
    auto* r = w.engine().create_object(name)->add_component<vk::MeshRenderer>();
    r->set_mesh("box");
    r->set_material("CAR_PAINT");
    return r;
  };
  for (int i = 0; i < 30; ++i) {
    liveried.push_back(car("TRAFFIC"));
    // The list is filled after the component is added, so the draw has to wait for the first
    // frame.
    liveried.back()->game_object().add_component<AI_STYLE_SELECTOR>()->TEXTURE = liveries;
    coloured.push_back(car("TAXI"));
    coloured.back()->game_object().add_component<COLOR_CHANGER>()->COLOR = colours;
  }
  vk::MeshRenderer* bare = car("NO_LIST");
  bare->game_object().add_component<AI_STYLE_SELECTOR>();  // a scene error: warned, left alone
  bare->game_object().add_component<COLOR_CHANGER>();
  w.frames(1);

  // Which list entry each car drew; every entry comes up among 30 cars.
  std::set<long> textures, colours_drawn;
  // Finding the result in the list proves it is a real entry, and the set of indices shows how
  // many different ones came up. With three equally likely entries, the chance that 30 cars miss
  // one is about 3 * (2/3)^30, or 0.002 %.
  for (vk::MeshRenderer* r : liveried) {
    auto it = std::find(liveries.begin(), liveries.end(), r->material().main_texture);
    ASSERT_NE(it, liveries.end());
    textures.insert(it - liveries.begin());
  }
  for (vk::MeshRenderer* r : coloured) {
    auto it = std::find(colours.begin(), colours.end(), r->material().color);
    ASSERT_NE(it, colours.end());
    colours_drawn.insert(it - colours.begin());
  }
  EXPECT_EQ(textures.size(), liveries.size());
  EXPECT_EQ(colours_drawn.size(), colours.size());
  // With no list to draw from, the car keeps sharing the common material and gets no copy of its
  // own.
  EXPECT_FALSE(bare->has_own_material());
  EXPECT_EQ(vk::RenderService::get().material("CAR_PAINT")->main_texture.name, "WHITE_TEX")
      << "the player's paint is not touched";
}
