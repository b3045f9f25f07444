"""The first map's story: fourteen missions in Berezovka, told in text messages.

The driver comes to town in an old Velkor to stay with his cousin Kostya, finds a roof, earns a
living driving for Artur the car dealer and for Lena, who runs the mayoral campaign of Semyonov,
and runs into the other candidate, Gromov, whose men run the town. With Captain Orlov of the
police he brings Gromov down. Read by tools/gen_story.py (its docstring describes the table)."""

from gen_story import panel


KOSTYA = ("Kostya", "Костя")
VALYA = ("Granny Valya", "Баба Валя")
ARTUR = ("Artur", "Артур")
LENA = ("Lena, Semyonov's team", "Лена, штаб Семёнова")
IRINA = ("Dr Irina", "Доктор Ирина")
GROMOV = ("Unknown number", "Неизвестный номер")
ORLOV = ("Captain Orlov", "Капитан Орлов")

GO = ("On my way", "Уже еду")
OK = ("Got it", "Понял")
DONE = ("Great", "Отлично")

# Places. Sites of the world catalogue by name, or (road, near point) for a spot on a road.
GARAGES = "MISSION_GARAGES"
SQUARE = "MISSION_SQUARE"
VILLAGE = "MISSION_VILLAGE"
LAKE = "MISSION_LAKE"
FOREST = "MISSION_FOREST"
YARD = ("YARD_ROAD", (1000, 690))
WEST_ROAD = ("LOOP", (1818, -4))
LODGE_TRACK = ("FOREST_TRACK", (1290, 480))
CLINIC = ("TOWN", (1150, 1620))
FIELDS_GATE = ("BIRCH_TRACK", (1028, 1588))
POLICE_SOUTH = "POLICE_POST_SOUTH"
FAILED = "/DRIVING_UI/BANDIT_FALIED"  # the caught-by-bandits screen: a bandit car leaves once it shows

# Runs along straight roads: (road, from, towards).
SOUTH_STRAIGHT = ("LOOP", (1818, -4), (1130, 12))
SOUTH_STRAIGHT2 = ("LOOP", (1122, 12), (538, 8))
VILLAGE_STRAIGHT = ("VILLAGE", (345, 1877), (361, 1498))
TOWN_CROSS_STRAIGHT = ("TOWN_CROSS", (1568, 1270), (1695, 912))
BIRCH_STRAIGHT = ("BIRCH_TRACK", (1100, 1880), (1028, 1588))
WAREHOUSE_STREET = ("TOWN", (1557, 1583), (1358, 1604))
FIELD_STRAIGHT = ("FIELD_TRACK", (360, 1250), (307, 1037))

# Four spots on the training yard, around its middle (clear of the repair pad and the wall).
YARD_MIDDLE = (1000, 765)
YARD_SPOTS = [(25, -30), (-25, -30), (30, 25), (-30, 30)]
# Four places Gromov takes his share from.
SHARES = [("TOWN", (1850, 1435)), ("TOWN", (1650, 1560)), ("TOWN_CROSS", (1610, 1150)), ("TOWN", (1400, 1600))]


STORY = {
    # component, its object, the object of the stage groups, the buttons' target
    "manager": ("MISSION_MANAGER", "MISSION_NMANAGER", "MISSION_NMANAGER2", "/MISSION_NMANAGER"),
    "start": ("PHONE", KOSTYA,
              "Welcome to Berezovka, brother! Drive around and get to know the roads. I'll text you as soon "
              "as I'm free.",
              "Добро пожаловать в Берёзовку, брат! Покатайся, посмотри дороги. Напишу, как только освобожусь."),
    "bars": {
        "ZADANIE_2_2_UI": ("FEAR_TIMER", "Time above 100 km/h", "Время на скорости выше 100 км/ч"),
        "ZADANIE_4_2_UI": ("ATTENTION_TIMER", "Gates passed above 89 km/h", "Ворота на скорости выше 89 км/ч"),
        "ZADANIE_6_2_UI": ("BILLLBOARDS", "Billboards knocked down", "Сбито щитов"),
        "ZADANIE_7_2_UI": ("ACCESORIES", "Stopwatches found", "Найдено секундомеров"),
        "ZADANIE_8_2_UI": ("ATTENTION_TIMER", "Posts passed above 89 km/h", "Посты на скорости выше 89 км/ч"),
        "ZADANIE_9_2_UI": ("ACCESORIES1", "Medicine boxes picked up", "Собрано коробок с лекарствами"),
        "ZADANIE_11_2_UI": ("ACCESORIES2", "Gromov's share collected", "Собрано для Громова"),
        "ZADANIE_12_2_UI": ("ACCESORIES3", "Crates smashed", "Разбито ящиков"),
    },
    "missions": [
        {  # 1 Bad start
            "offer": panel("ZADANIE_1_SMS", "ACTIVE_ZADANIE_1", KOSTYA,
                           "I can hear your old Velkor coughing from across town! Come to the garages on the east "
                           "side and I'll have a look at it.",
                           "Твою старую Велкор слышно с другого конца города! Приезжай к гаражам на востоке, "
                           "посмотрю её.", GO),
            "between": [panel("ZADANIE_2_SMS", "CLOSE_ZADANIE_2", KOSTYA,
                              "Bad news: the head gasket is gone and I have no tools left. Semyonych at the training "
                              "yard owes me one. Drive there gently, the yard is off the cross road.",
                              "Плохо дело: прокладку пробило, а инструмента у меня нет. Семёныч на учебной "
                              "площадке мне должен. Езжай туда потихоньку, площадка у поперечной дороги.", GO)],
            "final": panel("ZADANIE_3_SMS", "CLOSE_ZADANIE_3", KOSTYA,
                           "Semyonych fixed it for nothing! Not the best start in a new town, but you are on wheels. "
                           "Drive around, I'll find you something to do.",
                           "Семёныч починил даром! Начало так себе, но ты на колёсах. Катайся, я найду тебе "
                           "дело.", DONE),
            "stages": [("ZADANIE_1", ("stop", GARAGES, ("Garages", "Гаражи"))),
                       ("ZADANIE_2", ("stop", YARD, ("Training yard", "Учебная площадка")))],
        },
        {  # 2 Shelter
            "offer": panel("ZADANIE_1_1SMS", "ACTIVE_ZADANIE_1_1", KOSTYA,
                           "You can't sleep in the car forever. Granny Valya in the village up north lets a shed "
                           "with a good roof. Go and see her.",
                           "Нельзя же вечно спать в машине. Баба Валя в деревне на севере сдаёт сарай с крепкой "
                           "крышей. Съезди к ней.", GO),
            "between": [panel("ZADANIE_1_2SMS", "ACTIVE_ZADANIE_1_2", VALYA,
                              "So you are Kostya's cousin! The shed is yours, dear, but the key is with my grandson "
                              "at the lake houses. Fetch it, will you?",
                              "Так ты Костин брат! Сарай твой, милок, только ключ у внука, у домиков на озере. "
                              "Привезёшь?", GO)],
            "final": panel("ZADANIE_1_3SMS", "CLOSE_ZADANIE_1_3", VALYA,
                           "Here is the key. The shed is dry and tea is at seven. Welcome home!",
                           "Вот и ключ. В сарае сухо, чай в семь. Добро пожаловать домой!", DONE),
            "stages": [("ZADANIE_1_1", ("stop", VILLAGE, ("Granny Valya", "Баба Валя"))),
                       ("ZADANIE_1_2", ("stop", LAKE, ("Lake houses", "Домики у озера")))],
        },
        {  # 3 With the wind
            "offer": panel("ZADANIE_2_1SMS", "ACTIVE_ZADANIE_2_1", ARTUR,
                           "Kostya says you can drive. I sell cars, and a buyer wants proof that your engine holds "
                           "its speed. Meet me where the south road starts.",
                           "Костя говорит, ты умеешь водить. Я продаю машины, и покупатель хочет видеть, что мотор "
                           "держит скорость. Жду в начале южной дороги.", GO),
            "between": [panel("ZADANIE_2_2SMS", "ACTIVE_ZADANIE_2_2", ARTUR,
                              "Here's the deal: keep above 100 km/h until the meter at the top fills up. Slow down "
                              "and it drains. Go with the wind!",
                              "Уговор такой: держи больше 100 км/ч, пока шкала наверху не заполнится. Сбросишь "
                              "скорость — она убывает. С ветерком!", ("Let's go", "Погнали"))],
            "final": panel("ZADANIE_2_3SMS", "CLOSE_ZADANIE_2_3", ARTUR,
                           "The buyer is happy! But a patrol clocked you on the straight. Get away from them and lie "
                           "low for a while.",
                           "Покупатель доволен! Только тебя засёк патруль на прямой. Уходи от них и не высовывайся "
                           "какое-то время.", ("I'm off", "Уезжаю")),
            "stages": [("ZADANIE_2_1", ("stop", WEST_ROAD, ("Artur", "Артур"))),
                       ("ZADANIE_2_2", ("meter", SOUTH_STRAIGHT, ("South road", "Южная дорога")))],
        },
        {  # 4 Speed trip
            "offer": panel("ZADANIE_3_1SMS", "ACTIVE_ZADANIE_3_1", ARTUR,
                           "A crate of spare parts waits at the town square for the forest lodge, and the keeper "
                           "pays for speed. Pick it up.",
                           "На городской площади ждёт ящик запчастей для лесной сторожки, а сторож платит за "
                           "скорость. Забери его.", GO),
            "between": [panel("ZADANIE_3_2SMS", "ACTIVE_ZADANIE_3_2", ARTUR,
                              "Loaded. The lodge is up the forest track in the south. Fast, but don't break the "
                              "crate!",
                              "Загрузили. Сторожка в конце лесной дороги на юге. Быстро, но ящик не разбей!", GO)],
            "final": panel("ZADANIE_3_3SMS", "CLOSE_ZADANIE_3_3", ARTUR,
                           "Record time! The keeper paid double. I have something bigger for you soon.",
                           "Рекордное время! Сторож заплатил вдвойне. Скоро будет дело покрупнее.", DONE),
            "stages": [("ZADANIE_3_1", ("stop", SQUARE, ("Town square", "Площадь"))),
                       ("ZADANIE_3_2", ("stop", LODGE_TRACK, ("Forest lodge", "Лесная сторожка")))],
        },
        {  # 5 Nitrous oxide
            "offer": panel("ZADANIE_4_1SMS", "ACTIVE_ZADANIE_4_1", ARTUR,
                           "I found a nitrous kit for your Velkor! The seller waits at the garages. Go and look at "
                           "it.",
                           "Я нашёл для твоей Велкор комплект закиси азота! Продавец ждёт у гаражей. Съезди "
                           "посмотри.", GO),
            "between": [panel("ZADANIE_4_2SMS", "ACTIVE_ZADANIE_4_2", ARTUR,
                              "Before the kit goes in, the engine must show it can take it: drive through the ten "
                              "gates on the south road, each above 89 km/h.",
                              "Прежде чем ставить комплект, мотор должен показать, что выдержит: пройди десять "
                              "ворот на южной дороге, каждые быстрее 89 км/ч.", ("Let's go", "Погнали"))],
            "final": panel("ZADANIE_4_3SMS", "CLOSE_ZADANIE_4_3", ARTUR,
                           "The engine takes it. The kit costs more than we have, though. Someone in town might pay "
                           "for it...",
                           "Мотор выдержит. Только комплект стоит больше, чем у нас есть. Может, кто в городе "
                           "заплатит...", ("We'll see", "Посмотрим")),
            "stages": [("ZADANIE_4_1", ("stop", GARAGES, ("Kit seller", "Продавец"))),
                       ("ZADANIE_4_2", ("gates", "checkpoint_mission", SOUTH_STRAIGHT, 230, 24, 10,
                                        ("Test gates", "Ворота испытания")))],
        },
        {  # 6 Election campaign
            "offer": panel("ZADANIE_5_1SMS", "ACTIVE_ZADANIE_5_1", LENA,
                           "Hello! I'm Lena, I run Semyonov's campaign for mayor. Artur says you need money for a "
                           "kit, and we need a driver. The leaflets wait by the clinic on the town road.",
                           "Здравствуйте! Я Лена, веду кампанию Семёнова на выборах мэра. Артур говорит, вам нужны "
                           "деньги на комплект, а нам нужен водитель. Листовки ждут у больницы на городской "
                           "дороге.", GO),
            "between": [panel("ZADANIE_5_2SMS", "ACTIVE_ZADANIE_5_2", LENA,
                              "Now take them to the village: nobody there has heard of us yet.",
                              "Теперь отвезите их в деревню: там о нас ещё никто не слышал.", GO)],
            "final": panel("ZADANIE_5_3SMS", "CLOSE_ZADANIE_5_3", LENA,
                           "Well done! Semyonov keeps his word: the nitrous kit is in your car. Press the boost "
                           "button on your dashboard for a burst of speed.",
                           "Отлично! Семёнов держит слово: комплект закиси уже в вашей машине. Жмите кнопку "
                           "ускорения на панели, и машина рванёт.", DONE),
            "stages": [("ZADANIE_5_1", ("stop", CLINIC, ("Leaflets", "Листовки"))),
                       ("ZADANIE_5_2", ("stop", ("VILLAGE", (360, 1400)), ("Village", "Деревня")))],
        },
        {  # 7 Collector
            "offer": panel("ZADANIE_6_1SMS", "ACTIVE_ZADANIE_6_1", LENA,
                           "Gromov, the other candidate, has put up billboards along the village road, all of them "
                           "without a permit. Knock them down: drive close past them.",
                           "Громов, второй кандидат, понаставил щитов вдоль деревенской дороги, и всё без "
                           "разрешения. Сбейте их: проезжайте вплотную.", GO),
            "between": [panel("ZADANIE_6_2SMS", "ACTIVE_ZADANIE_6_2", LENA,
                              "Twelve down! His men put up more on the road through the town. Clear those too.",
                              "Двенадцать есть! Его люди поставили ещё на дороге через город. Уберите и их.", GO)],
            "final": panel("ZADANIE_6_3SMS", "CLOSE_ZADANIE_6_3", LENA,
                           "The roads are clean! But Gromov has called the police on you. Get away from them!",
                           "Дороги чистые! Но Громов натравил на вас полицию. Уходите от них!",
                           ("I'm off", "Уезжаю")),
            "stages": [("ZADANIE_6_1", ("billboards", VILLAGE_STRAIGHT, 40, 26, 12,
                                        ("Gromov's billboards", "Щиты Громова"))),
                       ("ZADANIE_6_2", ("billboards", TOWN_CROSS_STRAIGHT, 40, 34, 8,
                                        ("More billboards", "Ещё щиты")))],
        },
        {  # 8 Speed test
            "offer": panel("ZADANIE_7_1SMS", "ACTIVE_ZADANIE_7_1", ARTUR,
                           "The speed test at the training yard is on Sunday, and the judges lost their stopwatches "
                           "around the yard. Find all four and you drive in it: stop on each spot to look.",
                           "В воскресенье на учебной площадке испытание скоростью, а судьи растеряли секундомеры "
                           "по площадке. Найдёшь все четыре — поедешь сам: останавливайся на каждом месте и "
                           "ищи.", GO),
            "final": panel("ZADANIE_7_2SMS", "CLOSE_ZADANIE_7_2", ARTUR,
                           "All four! The judges put you first on the list.",
                           "Все четыре! Судьи записали тебя первым.", DONE),
            "stages": [("ZADANIE_7_1", ("search", "search_checkpoint", YARD_MIDDLE, YARD_SPOTS,
                                        ("Training yard", "Учебная площадка")))],
        },
        {  # 9 Dangerous way
            "offer": panel("ZADANIE_8_1SMS", "ACTIVE_ZADANIE_8_1", KOSTYA,
                           "Gromov's men stop every car on the south road by the pine wood, and Semyonov's ballots "
                           "must get through. Pass all ten posts above 89 km/h and don't slow down near his men.",
                           "Люди Громова тормозят все машины на южной дороге у соснового леса, а бюллетени Семёнова "
                           "надо провезти. Пройди все десять постов быстрее 89 км/ч и не сбавляй ход возле его "
                           "людей.", GO),
            "final": panel("ZADANIE_8_2SMS", "CLOSE_ZADANIE_8_2", KOSTYA,
                           "You made it through! Gromov won't like this one bit.",
                           "Прорвался! Громову это очень не понравится.", DONE),
            # Gromov's men on both sides of the road between the posts: passed at speed, they catch nobody.
            "stages": [("ZADANIE_8_1", ("gates", "checkpoint_mission", SOUTH_STRAIGHT2, 230, 24, 10,
                                        ("Pine wood road", "Дорога у соснового леса")),
                        {"bandits": [("group", ("LOOP", (832, 10)), 7), ("group", ("LOOP", (736, 9)), -7)]})],
        },
        {  # 10 Ambulance
            "offer": panel("ZADANIE_9_1SMS", "ACTIVE_ZADANIE_9_1", IRINA,
                           "This is Dr Irina at the clinic. Our ambulance has broken down at the birch track gate. "
                           "Please get there quickly!",
                           "Это доктор Ирина из больницы. Наша скорая сломалась у въезда на берёзовую дорогу. "
                           "Приезжайте скорее!", GO),
            "between": [panel("ZADANIE_9_2SMS", "ACTIVE_ZADANIE_9_2", IRINA,
                              "The back door flew open on the track and the medicine boxes fell out all the way up. "
                              "Pick up all ten, the clinic needs them today!",
                              "На дороге распахнулась задняя дверь, и коробки с лекарствами рассыпались до самого "
                              "верха. Соберите все десять, они нужны больнице сегодня!", GO)],
            "final": panel("ZADANIE_9_3SMS", "CLOSE_ZADANIE_9_2", IRINA,
                           "Every box is here. You are a real ambulance driver! Thank you.",
                           "Все коробки на месте. Вы настоящий водитель скорой! Спасибо.", DONE),
            "stages": [("ZADANIE_9_0", ("stop", FIELDS_GATE, ("Ambulance", "Скорая"))),
                       ("ZADANIE_9_1", ("pickups", "DESTROY_5", "STORY_MEDKIT", BIRCH_STRAIGHT, 20, 26, 10,
                                        ("Medicine boxes", "Лекарства")))],
        },
        {  # 11 Robbery
            "offer": panel("ZADANIE_10_1SMS", "ACTIVE_ZADANIE_10_1", KOSTYA,
                           "Granny Valya was robbed while she was at the market! A neighbour saw a grey car by the "
                           "lake houses. Go and look.",
                           "Бабу Валю ограбили, пока она была на рынке! Соседка видела серую машину у домиков на "
                           "озере. Съезди посмотри.", GO),
            "between": [panel("ZADANIE_10_2SMS", "ACTIVE_ZADANIE_10_2", KOSTYA,
                              "They dropped her bag by the lake and went to the forest lodge. After them!",
                              "Сумку её бросили у озера, а сами рванули к лесной сторожке. За ними!", GO)],
            "final": panel("ZADANIE_10_3SMS", "CLOSE_ZADANIE_10_3", KOSTYA,
                           "You got Valya's things back! And the phone they left behind is full of calls from "
                           "Gromov.",
                           "Ты вернул вещи бабы Вали! А в брошенном телефоне сплошь звонки от Громова.", DONE),
            "stages": [("ZADANIE_10_1", ("stop", LAKE, ("Lake houses", "Домики у озера"))),
                       ("ZADANIE_10_2", ("stop", FOREST, ("Forest lodge", "Лесная сторожка")))],
        },
        {  # 12 Gangster share
            "offer": panel("ZADANIE_11_1SMS", "ACTIVE_ZADANIE_11_1", KOSTYA,
                           "Gromov's men asked around for a driver. Play along, we need proof! Meet them at the "
                           "garages.",
                           "Люди Громова ищут водителя. Подыграй, нам нужны доказательства! Встреться с ними у "
                           "гаражей.", GO),
            "between": [panel("ZADANIE_11_2SMS", "ACTIVE_ZADANIE_11_2", GROMOV,
                              "So you're the new driver. Four places in town owe me my share. Stop at each one and "
                              "pick it up. And keep your mouth shut.",
                              "Значит, ты новый водитель. Четыре места в городе должны мне долю. Заедешь в каждое "
                              "и заберёшь. И держи язык за зубами.", OK)],
            "final": panel("ZADANIE_11_3SMS", "CLOSE_ZADANIE_11_3", KOSTYA,
                           "You have his book of payments, that's our proof! But the police think you are one of "
                           "his men. Get away!",
                           "У тебя его тетрадь с поборами, это доказательство! Но полиция думает, что ты из его "
                           "людей. Уходи!", ("I'm off", "Уезжаю")),
            "stages": [("ZADANIE_11_0", ("stop", GARAGES, ("Gromov's men", "Люди Громова"))),
                       ("ZADANIE_11_1", ("shares", SHARES, ("Gromov's share", "Доля Громова")))],
        },
        {  # 13 Revenge and the law
            "offer": panel("ZADANIE_12_1SMS", "ACTIVE_ZADANIE_12_1", ORLOV,
                           "Captain Orlov here. Kostya told me everything. Gromov keeps stolen goods in crates on "
                           "the warehouse street. Smash ten so we can see what's inside. His men guard the street: "
                           "keep moving, don't stop beside them.",
                           "Говорит капитан Орлов. Костя мне всё рассказал. Громов держит краденое в ящиках на "
                           "складской улице. Разбейте десять, посмотрим, что внутри. Улицу стерегут его люди: не "
                           "останавливайтесь рядом с ними.", GO),
            "final": panel("ZADANIE_12_2SMS", "CLOSE_ZADANIE_12_2", ORLOV,
                           "Stolen car parts in every crate! That is enough for a warrant.",
                           "В каждом ящике краденые запчасти! Этого хватит для ордера.", DONE),
            "stages": [("ZADANIE_12_1", ("pickups", "DESTROY_6", "STORY_CRATE", WAREHOUSE_STREET, 20, 16, 10,
                                         ("Gromov's crates", "Ящики Громова")),
                        {"bandits": [("group", ("TOWN", (1467, 1589)), 6.5)]})],
        },
        {  # 14 Final
            "offer": panel("ZADANIE_13_1SMS", "ACTIVE_ZADANIE_13_2", ORLOV,
                           "Gromov is running! Block the south road by the police post, quick.",
                           "Громов бежит! Перекройте южную дорогу у поста полиции, быстро.", GO),
            "between": [panel("ZADANIE_13_2SMS", "ACTIVE_ZADANIE_13_3", ORLOV,
                              "He turned off onto the field track! Follow him through the posts my men have set up.",
                              "Он свернул на полевую дорогу! Езжайте за ним через посты моих людей.", GO),
                        panel("ZADANIE_13_3SMS", "ACTIVE_ZADANIE_13_4", ORLOV,
                              "He is cornered at the lake, but his men are after you in a black car! Get to the "
                              "lake and stop him, and don't let them come close.",
                              "Он зажат у озера, но за вами гонятся его люди на чёрной машине! Доберитесь до озера "
                              "и остановите его, только не подпускайте их близко.", GO)],
            "final": panel("ZADANIE_13_4SMS", "CLOSE_ZADANIE_13_2", ORLOV,
                           "Gromov is under arrest. Semyonov won the election, Valya has her things back, and "
                           "Berezovka owes you. Thank you, driver!",
                           "Громов арестован. Семёнов выиграл выборы, баба Валя с вещами, а Берёзовка у вас в "
                           "долгу. Спасибо, водитель!", ("The end", "Конец")),
            "stages": [("ZADANIE_13_1", ("stop", POLICE_SOUTH, ("Police post", "Пост полиции"))),
                       ("ZADANIE_13_2", ("gates", "checkpoint_mission2", FIELD_STRAIGHT, 30, 18, 10,
                                         ("Field track", "Полевая дорога"))),
                       # His men set off from the ninth post once the message is read.
                       ("ZADANIE_13_3", ("stop", LAKE, ("Gromov", "Громов")),
                        {"bandits": [("car", ("FIELD_TRACK", (319, 1081)), (307, 1037), "ZADANIE_13_3SMS", FAILED)]})],
        },
    ],
}
