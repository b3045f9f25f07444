"""The winter map's story: eleven missions in the snowed-in village of Snezhnoe.

Olya the village teacher takes the driver in, old Egor of the hunting lodge and Lyokha, who runs
the ice track, become his friends, and together they drive out the poachers of a man they call
Kaban, who burn the village's sheds and steal from the forest. Read by tools/gen_story.py."""

from gen_story import panel

OLYA = ("Olya", "Оля")
EGOR = ("Grandpa Egor", "Дед Егор")
LYOKHA = ("Lyokha", "Лёха")
KABAN = ("Unknown number", "Неизвестный номер")

GO = ("On my way", "Уже еду")
OK = ("Got it", "Понял")
DONE = ("Great", "Отлично")

CHAPEL = "MISSION_CHAPEL"
LAKE = "MISSION_LAKE"
HILL = "MISSION_HILL"
LODGE = "REPAIR_ZAIMKA"
SCHOOL = ("SCHOOL_LANE", (1280, 3500))
VILLAGE = ("VILLAGE_STREET", (900, 3125))
WEST_POST = "POLICE_POST_WEST"
EAST_POST = "POLICE_POST_EAST"
NORTH = ("NORTH_ROAD", (1420, 3330))
EAST_LANE_END = ("EAST_LANE", (1789, 3423))
WEST_ROAD = ("WEST_ROAD", (780, 2560))
ICE_ROAD = ("ICE_ACCESS", (820, 3700))
RALLY_GATE = ("RALLY_ACCESS", (1301, 2500))
HILL_TOP = ("HILL_ROAD", (1087, 3895))
LAKE_SOUTH = ("LAKE_ROAD", (628, 3463))
FAILED = "/DRIVING_UI/BANDIT_FALIED"  # the caught-by-bandits screen: a bandit car leaves once it shows

# Runs along straight roads: (road, from, towards).
VILLAGE_STRAIGHT = ("VILLAGE_STREET", (1048, 3116), (737, 3135))
NORTH_STRAIGHT = ("NORTH_ROAD", (1374, 3453), (1451, 3251))
SOUTH_STRAIGHT = ("LOOP", (1389, 2469), (901, 2473))
HILL_STRAIGHT = ("HILL_ROAD", (1054, 3666), (1087, 3895))

# Kaban's sheds in the wood by the lake road: they burn when the ninth mission is done.
SHEDS = [(560, 3560), (575, 3590), (545, 3600)]

STORY = {
    "manager": ("MISSION_MANAGER3", "MISSION_NMANAGER5", "MISSION_NMANAGER6", "/MISSION_NMANAGER5"),
    "stop": "finish_check5",
    "clips": {"MOLOTOV": "STORY_MOLOTOV"},
    "start": ("PHONE3", OLYA,
              "Hello, driver! I'm Olya, I teach at the school in Snezhnoe. The roads here are all ice, so take "
              "it slowly at first. I'll text you when the village needs a car.",
              "Здравствуйте, водитель! Я Оля, учительница в школе Снежного. Дороги тут сплошной лёд, так что "
              "поначалу не спешите. Напишу, когда деревне понадобится машина."),
    "bars": {
        "ZADANIE_2_UI": ("ACCESORIES", "Tracks found", "Найдено следов"),
        "ZADANIE_5_UI": ("ACCESORIES", "Found", "Найдено"),
    },
    "burnt": ("BURB_MAZAFAKA", SHEDS),
    "missions": [
        {  # 1 New Friends
            "offer": panel("ZADANIE1_1_SMS", "ACTIVE_ZADANIE_1", OLYA,
                           "The school bus is stuck in the snow. Could you fetch the children from the school "
                           "lane?",
                           "Школьный автобус застрял в снегу. Не заберёте детей со школьного переулка?", GO),
            "between": [panel("ZADANIE1_2_SMS", "CLOSE_ZADANIE_2", OLYA,
                              "They're in and singing already! Take them to the chapel, their parents wait there.",
                              "Сели и уже поют! Отвезите их к часовне, там ждут родители.", GO)],
            "final": panel("ZADANIE1_3_SMS", "CLOSE_ZADANIE_3", OLYA,
                           "Every child home safe. The village has new friends now: you!",
                           "Все дети дома. Теперь у деревни есть новый друг: вы!", DONE),
            "stages": [("ZADANIE_1", ("stop", SCHOOL, ("School", "Школа"))),
                       ("ZADANIE_2", ("stop", CHAPEL, ("Chapel", "Часовня")))],
        },
        {  # 2 In search
            "offer": panel("ZADANIE2_1_SMS", "ACTIVE_ZADANIE_2_1", EGOR,
                           "This is Egor at the hunting lodge. My dog Buran ran off after a fox. Come to the "
                           "lodge, we'll look for him together.",
                           "Это Егор с заимки. Мой пёс Буран убежал за лисой. Приезжай на заимку, поищем вместе.",
                           GO),
            "between": [panel("ZADANIE2_2_SMS", "CLOSE_ZADANIE_2_2", EGOR,
                              "His tracks go along the village street. Stop at each mark in the snow and look.",
                              "Следы идут вдоль деревенской улицы. Останавливайся у каждой отметки и смотри.", OK),
                        panel("ZADANIE2_3_SMS", "CLOSE_ZADANIE_2_3", EGOR,
                              "The tracks lead up the hill road! Drive to the top.",
                              "Следы ведут на горную дорогу! Езжай наверх.", GO),
                        panel("ZADANIE2_4_SMS", "CLOSE_ZADANIE_2_4", EGOR,
                              "There he is, wet and happy. Bring him back to the lodge.",
                              "Вот он, мокрый и довольный. Вези его на заимку.", GO)],
            "final": panel("ZADANIE2_5_SMS", "CLOSE_ZADANIE2_5", EGOR,
                           "Buran is by the stove. Come for tea any time, driver.",
                           "Буран уже у печки. Заезжай на чай когда хочешь, водитель.", DONE),
            "stages": [("ZADANIE2_1", ("stop", LODGE, ("Hunting lodge", "Заимка"))),
                       ("ZADANIE2_2", ("search_road", "search_checkpoint1", VILLAGE_STRAIGHT, 40, 60, 3,
                                       ("Dog tracks", "Следы собаки"))),
                       ("ZADANIE2_3", ("stop", HILL_TOP, ("Hill top", "Вершина холма"))),
                       ("ZADANIE2_4", ("stop", LODGE, ("Hunting lodge", "Заимка")))],
        },
        {  # 3 Unpleasant meeting
            "offer": panel("ZADANIE3_1_SMS", "ACTIVE_ZADANIE3_1", EGOR,
                           "Someone sets snares by the lake. Drive down the lake road and have a look, but don't "
                           "drive up to the people there.",
                           "Кто-то ставит силки у озера. Съезди по озёрной дороге, посмотри, только к людям там не "
                           "подъезжай.", GO),
            "between": [panel("ZADANIE3_2_SMS", "CLOSE_ZADANIE3_2", KABAN,
                              "You're in the wrong place, stranger. Drive off to the west post and forget what you "
                              "saw.",
                              "Ты не туда заехал, приезжий. Катись к западному посту и забудь, что видел.", OK),
                        panel("ZADANIE3_3_SMS", "CLOSE_ZADANIE3_3", EGOR,
                              "That was Kaban's gang, poachers, and their car is after you! Come back to the village "
                              "and don't let them catch up.",
                              "Это банда Кабана, браконьеры, и их машина гонится за тобой! Возвращайся в деревню и "
                              "не дай им догнать.", GO)],
            "final": panel("ZADANIE3_4_SMS", "CLOSE_ZADANIE3_4", EGOR,
                           "Not a nice meeting. But now we know who robs our forest.",
                           "Неприятная встреча. Зато теперь мы знаем, кто грабит наш лес.", OK),
            # The poachers stand on the lake road's shoulder past the stop; their car sets off from
            # the north once Egor's message is read and follows the driver back to the village.
            "stages": [("ZADANIE3_1", ("stop", LAKE, ("Lake road", "Озёрная дорога")),
                        {"bandits": [("group", ("LAKE_ROAD", (680, 3756)), 8)]}),
                       ("ZADANIE3_2", ("stop", WEST_POST, ("West post", "Западный пост"))),
                       ("ZADANIE3_3", ("stop", VILLAGE, ("Village", "Деревня")),
                        {"bandits": [("car", ("LOOP", (387, 3400)), (400, 3300), "ZADANIE3_3_SMS", FAILED)]})],
        },
        {  # 4 Local extreme
            "offer": panel("ZADANIE4_1_SMS", "ACTIVE_ZADANIE4_1", LYOKHA,
                           "Hey, I'm Lyokha, I keep the track on the frozen lake. Want to see some local extreme? "
                           "Meet me on the ice road.",
                           "Привет, я Лёха, слежу за трассой на замёрзшем озере. Хочешь местного экстрима? Жду на "
                           "ледовой дороге.", GO),
            "between": [panel("ZADANIE4_2_SMS", "CLOSE_ZADANIE4_2", LYOKHA,
                              "Drive onto the drift pad by the lake shore and slide for as long as you can!",
                              "Заезжай на площадку для дрифта у берега и скользи сколько сможешь!", ("Let's go", "Погнали")),
                        panel("ZADANIE4_3_SMS", "CLOSE_ZADANIE4_3", LYOKHA,
                              "Not bad for a beginner! Come up to the hill road, I'll show you the view.",
                              "Неплохо для новичка! Поднимайся на горную дорогу, покажу вид.", GO)],
            "final": panel("ZADANIE4_4_SMS", "CLOSE_ZADANIE4_4", LYOKHA,
                           "From up here you can see the whole lake. Welcome to the ice crew!",
                           "Отсюда видно всё озеро. Добро пожаловать в нашу ледовую команду!", DONE),
            "stages": [("ZADANIE4_1", ("stop", ICE_ROAD, ("Lyokha", "Лёха"))),
                       ("ZADANIE4_2", ("note", ICE_ROAD, ("Drift pad", "Площадка для дрифта"))),
                       ("ZADANIE4_3", ("stop", HILL, ("Hill view", "Вид с холма")))],
        },
        {  # 5 Danger job
            "offer": panel("ZADANIE5_1_SMS", "ACTIVE_ZADANIE5_1", EGOR,
                           "The poachers dumped their snares on the south road, where the elk cross. Meet me at "
                           "the east post first.",
                           "Браконьеры раскидали силки на южной дороге, где ходят лоси. Сначала встретимся у "
                           "восточного поста.", GO),
            "between": [panel("ZADANIE5_2_SMS", "CLOSE_ZADANIE5_2", EGOR,
                              "Ten bundles of snares lie along the south road. Drive over each one to crush it. "
                              "Kaban's men watch the road: don't stop near them.",
                              "Вдоль южной дороги лежат десять связок силков. Наезжай на каждую, чтобы раздавить. "
                              "Люди Кабана следят за дорогой: не останавливайся возле них.",
                              OK)],
            "final": panel("ZADANIE5_3_SMS", "CLOSE_ZADANIE5_3", EGOR,
                           "All gone. A dangerous job, but the elk can walk there again.",
                           "Всё убрано. Опасная работа, зато лоси снова могут ходить там.", DONE),
            "stages": [("ZADANIE5_1", ("stop", EAST_POST, ("East post", "Восточный пост"))),
                       ("ZADANIE5_2", ("pickups", "DESTROY_4", "STORY_CRATE", SOUTH_STRAIGHT, 40, 30, 10,
                                       ("Snares", "Силки")),
                        {"bandits": [("group", ("LOOP", (1214, 2470)), 7)]})],
        },
        {  # 6 Plan B
            "offer": panel("ZADANIE6_1_SMS", "ACTIVE_ZADANI6_1", OLYA,
                           "The police won't come out here for poachers. Plan B: we gather the villagers. Pick up "
                           "Egor at the lodge.",
                           "Полиция ради браконьеров сюда не поедет. План Б: соберём деревню. Заберите Егора с "
                           "заимки.", GO),
            "between": [panel("ZADANIE6_2_SMS", "CLOSE_ZADANIE6_2", OLYA,
                              "Now Lyokha, he's at the end of the east lane.",
                              "Теперь Лёху, он в конце восточного переулка.", GO),
                        panel("ZADANIE6_3_SMS", "CLOSE_ZADANIE6_3", OLYA,
                              "Everyone meets at the school. Drive them there.",
                              "Все собираются в школе. Везите их туда.", GO)],
            "final": panel("ZADANIE6_4_SMS", "CLOSE_ZADANIE6_4", OLYA,
                           "The whole village is here. Plan B is on!",
                           "Вся деревня в сборе. План Б начинается!", DONE),
            "stages": [("ZADANIE6_1", ("stop", LODGE, ("Egor", "Егор"))),
                       ("ZADANIE6_2", ("stop", EAST_LANE_END, ("Lyokha", "Лёха"))),
                       ("ZADANIE6_3", ("stop", SCHOOL, ("School", "Школа")))],
        },
        {  # 7 Winter marathon
            "offer": panel("ZADANIE7_1_SMS", "ACTIVE_ZADANIE7_1", LYOKHA,
                           "The village needs money for a snow plough, so we hold a winter marathon on the rally "
                           "track. Come to the track gate.",
                           "Деревне нужны деньги на снегоуборщик, и мы устраиваем зимний марафон на ралли-трассе. "
                           "Приезжай к въезду на трассу.", GO),
            "between": [panel("ZADANIE7_2_SMS", "CLOSE_ZADANIE7_2", LYOKHA,
                              "Stop in the rally zone and drive the five laps. The whole village is watching!",
                              "Встань в зону ралли и проедь пять кругов. Вся деревня смотрит!", ("Let's go", "Погнали")),
                        panel("ZADANIE7_3_SMS", "CLOSE_ZADANIE7_3", LYOKHA,
                              "What a race! Collect the prize money at the chapel.",
                              "Вот это гонка! Забери призовые у часовни.", GO)],
            "final": panel("ZADANIE7_4_SMS", "CLOSE_ZADANIE7_4", LYOKHA,
                           "Enough for a snow plough! Snezhnoe thanks you.",
                           "Хватит на снегоуборщик! Снежное говорит спасибо.", DONE),
            "stages": [("ZADANIE7_1", ("stop", RALLY_GATE, ("Rally track", "Ралли-трасса"))),
                       ("ZADANIE7_2", ("note", RALLY_GATE, ("Rally zone", "Зона ралли"))),
                       ("ZADANIE7_3", ("stop", CHAPEL, ("Chapel", "Часовня")))],
        },
        {  # 8 Covert operation
            "offer": panel("ZADANIE8_1_SMS", "ACTIVE_ZADANIE8_1", EGOR,
                           "We must find where Kaban keeps his furs. Quietly now: park by the north road.",
                           "Надо узнать, где Кабан держит шкуры. Тихо: встань у северной дороги.", GO),
            "between": [panel("ZADANIE8_2_SMS", "CLOSE_ZADANIE8_2", EGOR,
                              "Shh, his truck is coming. Wait until it has gone by.",
                              "Тсс, едет его грузовик. Подожди, пока проедет.", OK),
                        panel("ZADANIE8_3_SMS", "CLOSE_ZADANIE8_3", EGOR,
                              "Follow it to the west road, but keep your distance.",
                              "Езжай за ним к западной дороге, но держись подальше.", GO),
                        panel("ZADANIE8_4_SMS", "CLOSE_ZADANIE8_4", EGOR,
                              "He unloaded something up the hill road. Stop at each spot and search.",
                              "Он что-то выгрузил на горной дороге. Останавливайся у каждого места и ищи.", OK)],
            "final": panel("ZADANIE8_5_SMS", "CLOSE_ZADANIE8_5", EGOR,
                           "Stolen furs! But his men saw you and called the police on you. Get away!",
                           "Краденые шкуры! Но его люди тебя заметили и вызвали полицию. Уходи!",
                           ("I'm off", "Уезжаю")),
            "stages": [("ZADANIE8_1", ("stop", NORTH, ("North road", "Северная дорога"))),
                       ("ZADANIE8_2", ("stop", WEST_ROAD, ("West road", "Западная дорога"))),
                       ("ZADANIE8_3", ("search_road", "search_checkpoint1", HILL_STRAIGHT, 40, 60, 3,
                                       ("Hidden furs", "Спрятанные шкуры")))],
        },
        {  # 9 Burn, burn clearly!
            "offer": panel("ZADANIE9_1_SMS", "ACTIVE_ZADANIE9_1", KABAN,
                           "You poke your nose in my business? Then watch your village. Come to the lake road if "
                           "you dare.",
                           "Суёшь нос в мои дела? Тогда береги свою деревню. Приезжай на озёрную дорогу, если "
                           "смелый.", GO),
            "between": [panel("ZADANIE9_2_SMS", "CLOSE_ZADANIE9_2", EGOR,
                              "It's a trap, his men wait at the south end of the lake road! Drive there, but stop "
                              "on the road, away from them. I'm coming.",
                              "Это ловушка, его люди ждут в южном конце озёрной дороги! Езжай туда, но встань на "
                              "дороге, подальше от них. Я следом.", GO),
                        panel("ZADANIE9_3_SMS", "CLOSE_ZADANIE9_3", EGOR,
                              "They threw a fire bomb at the village street! Get there fast.",
                              "Они кинули бутылку с огнём на деревенскую улицу! Скорее туда.", GO),
                        panel("ZADANIE9_4_SMS", "CLOSE_ZADANIE9_4", EGOR,
                              "Another one by the chapel! Hurry!",
                              "Ещё одна у часовни! Быстрее!", GO),
                        panel("ZADANIE9_5_SMS", "CLOSE_ZADANIE9_5", EGOR,
                              "They ran back to their sheds by the lake. Follow them!",
                              "Они убежали к своим сараям у озера. За ними!", GO)],
            "final": panel("ZADANIE9_6_SMS", "CLOSE_ZADANIE9_6", EGOR,
                           "Their own fire caught their sheds. Burn, burn clearly! Kaban has nowhere to hide.",
                           "Их же огонь перекинулся на их сараи. Гори, гори ясно! Кабану негде прятаться.", DONE),
            "stages": [("ZADANIE9_1", ("stop", LAKE, ("Lake road", "Озёрная дорога"))),
                       ("ZADANIE9_2", ("stop", LAKE_SOUTH, ("Lake road, south", "Юг озёрной дороги")),
                        {"bandits": [("group", ("LAKE_ROAD", (625, 3485)), 7)]}),
                       ("ZADANIE9_3", ("stop", VILLAGE, ("Fire!", "Пожар!"))),
                       ("ZADANIE9_4", ("stop", CHAPEL, ("Fire!", "Пожар!"))),
                       ("ZADANIE9_5", ("stop", ("LAKE_ROAD", (600, 3580)), ("Kaban's sheds", "Сараи Кабана")))],
        },
        {  # 10 Last hope
            "offer": panel("ZADANIE10_1_SMS", "ACTIVE_ZADANIE10_1", OLYA,
                           "The storm cut the power and Egor's heart is bad. The last hope is the doctor in the "
                           "next valley: drive to the east post, the road is open there.",
                           "Буря оборвала провода, а у Егора плохо с сердцем. Последняя надежда — врач в соседней "
                           "долине: езжайте к восточному посту, там дорога открыта.", GO),
            "between": [panel("ZADANIE10_2_SMS", "CLOSE_ZADANIE10_2", OLYA,
                              "The doctor is at the chapel helping others. Fetch her!",
                              "Врач у часовни, помогает другим. Везите её!", GO),
                        panel("ZADANIE10_3_SMS", "CLOSE_ZADANIE10_3", OLYA,
                              "Now to the lodge, quick!",
                              "Теперь на заимку, быстро!", GO),
                        panel("ZADANIE10_4_SMS", "CLOSE_ZADANIE10_4", OLYA,
                              "She needs medicine from the school's first-aid box. Drive past the school, we'll "
                              "hand it through the window.",
                              "Ей нужно лекарство из школьной аптечки. Проезжайте мимо школы, передадим в окно.", GO),
                        panel("ZADANIE10_5_SMS", "CLOSE_ZADANIE10_5", OLYA,
                              "Got it! Now back to the lodge, the doctor waits.",
                              "Есть! Теперь обратно на заимку, врач ждёт.", GO)],
            "final": panel("ZADANIE10_6_SMS", "CLOSE_ZADANIE10_6", OLYA,
                           "Egor will live. You were our last hope, and you came through.",
                           "Егор будет жить. Вы были нашей последней надеждой и не подвели.", DONE),
            "stages": [("ZADANIE10_1", ("stop", EAST_POST, ("East post", "Восточный пост"))),
                       ("ZADANIE10_2", ("stop", CHAPEL, ("Doctor", "Врач"))),
                       ("ZADANIE10_3", ("stop", LODGE, ("Hunting lodge", "Заимка"))),
                       # Stays shown behind the next message: a drive-through, so a car standing
                       # there does not end the next stage at once.
                       ("ZADANIE10_4", ("through", ("SCHOOL_LANE", (1315, 3463)), ("School window", "Окно школы")))],
        },
        {  # 11 The final
            "offer": panel("ZADANIE11_1_SMS", "ACTIVE_ZADANIE11_1", EGOR,
                           "I'm on my feet again, and Kaban is hiding at the hill top. This ends today. Pick me "
                           "up at the lodge.",
                           "Я снова на ногах, а Кабан прячется на вершине холма. Сегодня всё закончится. Забери "
                           "меня с заимки.", GO),
            "between": [panel("ZADANIE11_2_SMS", "CLOSE_ZADANIE11_2", EGOR,
                              "To the hill top, the whole village is behind us! His men guard the road up: drive "
                              "past them, don't stop.",
                              "На вершину холма, вся деревня за нами! Его люди стерегут подъём: проезжай мимо, не "
                              "останавливайся.", GO),
                        panel("ZADANIE11_3_SMS", "CLOSE_ZADANIE11_3", EGOR,
                              "Kaban gave up! Drive him to the west post, the police wait there.",
                              "Кабан сдался! Вези его к западному посту, там ждёт полиция.", GO)],
            "final": panel("ZADANIE11_4_SMS", "CLOSE_ZADANIE11_4", OLYA,
                           "Kaban is in handcuffs and the forest is quiet. Snezhnoe will remember you, driver!",
                           "Кабан в наручниках, в лесу тихо. Снежное вас не забудет, водитель!", ("The end", "Конец")),
            "stages": [("ZADANIE11_1", ("stop", LODGE, ("Egor", "Егор"))),
                       ("ZADANIE11_2", ("stop", HILL_TOP, ("Kaban", "Кабан")),
                        {"bandits": [("group", ("HILL_ROAD", (1082, 3864)), 6)]}),
                       ("ZADANIE11_3", ("stop", WEST_POST, ("West post", "Западный пост")))],
        },
    ],
}
