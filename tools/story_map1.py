"""The second map's story: eleven missions on the works side of the tunnel.

Through the tunnel the driver takes a job at the Rassvet taxi firm. Nina the dispatcher sends the
fares; Sveta the photographer, Vitya the tyre man and old Mikhalych of the mill become friends on
the way, and a last long fare takes a family back through the tunnel. Read by tools/gen_story.py."""

from gen_story import panel


NINA = ("Nina, Rassvet taxi", "Нина, такси «Рассвет»")
SVETA = ("Sveta", "Света")
VITYA = ("Vitya", "Витя")
MIKHALYCH = ("Mikhalych", "Михалыч")

GO = ("On my way", "Уже еду")
OK = ("Got it", "Понял")
DONE = ("Great", "Отлично")

WORKS = "MISSION_WORKS"
FACTORY = "MISSION_FACTORY"
FORD = "MISSION_FORD"
TUNNEL_POST = ("TUNNEL", (2400, 190))
MILL = ("MILL_TRACK", (2612, 1100))
EAST_TRACK_START = ("EAST_TRACK", (3451, 114))
EAST_TRACK_END = ("EAST_TRACK", (3440, 649))
FACTORY_GATE = ("FACTORY", (3760, 1020))
NORTH_POST = ("LOOP", (2800, 1540))
EAST_TOWN = ("EAST", (3235, 1480))
SOUTH_BEND = ("LOOP", (3000, 130))

# Runs along straight roads: (road, from, towards).
MILL_STRAIGHT = ("MILL_TRACK", (2598, 546), (2619, 1178))
SOUTH_STRAIGHT = ("LOOP", (2984, 131), (3343, 123))
WORKS_STRAIGHT = ("WORKS", (2980, 131), (2972, 683))
EAST_STRAIGHT = ("EAST", (3198, 1057), (3235, 1480))
EAST_TRACK_STRAIGHT = ("EAST_TRACK", (3451, 114), (3440, 649))

# Where the post van lost its parcels: the factory road.
FACTORY_ROAD = ("FACTORY", (3760, 1020), (3551, 963))


STORY = {
    "manager": ("MISSION_MANAGER2", "MISSION_NMANAGER3", "MISSION_NMANAGER4", "/MISSION_NMANAGER3"),
    "stop": "finish_check5",
    "start": ("PHONE2", NINA,
              "Welcome to the works side of the tunnel! Rassvet taxi always needs drivers. Drive around and "
              "get to know the roads, I'll call with your first fare.",
              "Добро пожаловать по эту сторону тоннеля! Такси «Рассвет» всегда нужны водители. Покатайтесь, "
              "изучите дороги, я позвоню с первым заказом."),
    "bars": {
        "ZADANIE_2_UI": ("ATTENTION_TIMER", "Photo spots", "Места для снимков"),
        "ZADANIE_3_UI": ("ATTENTION_TIMER", "Sights shown", "Показано мест"),
        "ZADANIE_5_UI": ("ATTENTION_TIMER", "Hill gates", "Ворота на холмах"),
        "ZADANIE_6_UI": ("BILLLBOARDS", "Signs knocked down", "Сбито щитов"),
        "ZADANIE_7_UI": ("ACCESORIES", "Parcels found", "Найдено посылок"),
        "ZADANIE_10_UI": ("ATTENTION_TIMER", "Track gates", "Ворота на трассе"),
    },
    "missions": [
        {  # 1 The Taxi Driver
            "offer": panel("ZADANIE_1_SMS", "ACTIVE_ZADANIE_1", NINA,
                           "Your first fare! A foreman waits at the works gate and must get to the factory "
                           "before the shift starts.",
                           "Первый заказ! Мастер ждёт у ворот завода, ему надо на фабрику до начала смены.", GO),
            "between": [panel("ZADANIE_2_SMS", "CLOSE_ZADANIE_2", NINA,
                              "He's in. The factory is in the north-east, by the river. Don't keep him late.",
                              "Сел. Фабрика на северо-востоке, у реки. Не опоздайте.", GO)],
            "final": panel("ZADANIE_3_SMS", "CLOSE_ZADANIE_3", NINA,
                           "On time, and he tipped you! Welcome to Rassvet, driver.",
                           "Вовремя, да ещё с чаевыми! Добро пожаловать в «Рассвет».", DONE),
            "stages": [("ZADANIE_1", ("stop", WORKS, ("Works gate", "Ворота завода"))),
                       ("ZADANIE_2", ("stop", FACTORY, ("Factory", "Фабрика")))],
        },
        {  # 2 Photosession
            "offer": panel("ZADANIE_2_1_SMS", "ACTIVE_ZADANIE_2_1", SVETA,
                           "Hi, I'm Sveta, I take pictures for the town paper. Drive me along the mill track and "
                           "through the ten marked spots, I'll shoot from the window.",
                           "Привет, я Света, снимаю для городской газеты. Провезите меня по мельничной дороге "
                           "через десять отмеченных мест, я буду снимать из окна.", GO),
            "final": panel("ZADANIE_2_2_SMS", "CLOSE_ZADANIE_2_2", SVETA,
                           "Wonderful light on the river! The paper will print three of these.",
                           "Чудесный свет над рекой! Газета напечатает три снимка.", DONE),
            "stages": [("ZADANIE_2_1", ("gates", "checkpoint_mission2", MILL_STRAIGHT, 40, 30, 10,
                                        ("Photo spots", "Места для снимков")))],
        },
        {  # 3 Excursion
            "offer": panel("ZADANIE_3_1_SMS", "ACTIVE_ZADANIE_3_1", NINA,
                           "A group of tourists came through the tunnel and wants a tour. Pick them up at the "
                           "police post by the tunnel.",
                           "Через тоннель приехали туристы и хотят экскурсию. Заберите их у поста полиции у "
                           "тоннеля.", GO),
            "between": [panel("ZADANIE_3_2_SMS", "CLOSE_ZADANIE_3_1", NINA,
                              "Show them the south road: drive past all the marked sights.",
                              "Покажите им южную дорогу: проезжайте мимо всех отмеченных мест.", GO)],
            "final": panel("ZADANIE_3_3_SMS", "CLOSE_ZADANIE_3_2", NINA,
                           "The tourists loved it and booked you for next summer!",
                           "Туристам понравилось, они записались к вам на следующее лето!", DONE),
            "stages": [("ZADANIE_3_1", ("stop", TUNNEL_POST, ("Tourists", "Туристы"))),
                       ("ZADANIE_3_2", ("gates", "checkpoint_mission2", SOUTH_STRAIGHT, 20, 30, 10,
                                        ("Sights", "Достопримечательности")))],
        },
        {  # 4 Off road is not a problem
            "offer": panel("ZADANIE_4_1_SMS", "ACTIVE_ZADANIE_4_1", NINA,
                           "A hunter is stuck at the start of the east track and no taxi wants to go there. "
                           "Will you?",
                           "Охотник застрял в начале восточной грунтовки, и ни одно такси туда не едет. Поедете?",
                           GO),
            "between": [panel("ZADANIE_4_2_SMS", "CLOSE_ZADANIE_4_2", NINA,
                              "His cabin is at the far end of the track. Mud all the way, take it steady.",
                              "Его избушка в самом конце грунтовки. Всю дорогу грязь, езжайте ровно.", GO)],
            "final": panel("ZADANIE_4_3_SMS", "CLOSE_ZADANIE_4_3", NINA,
                           "Off road is no problem for a Velkor! The hunter sends a jar of honey.",
                           "Бездорожье Велкор не помеха! Охотник передаёт банку мёда.", DONE),
            "stages": [("ZADANIE_4_1", ("stop", EAST_TRACK_START, ("Hunter", "Охотник"))),
                       ("ZADANIE_4_2", ("stop", EAST_TRACK_END, ("Cabin", "Избушка")))],
        },
        {  # 5 Ups and downs
            "offer": panel("ZADANIE_5_1_SMS", "ACTIVE_ZADANIE_5_1", SVETA,
                           "The paper wants a story about the works road with all its humps. Take me through the "
                           "ten gates over the hills!",
                           "Газете нужен репортаж о заводской дороге со всеми её горками. Провезите меня через "
                           "десять ворот на холмах!", GO),
            "final": panel("ZADANIE_5_2_SMS", "CLOSE_ZADANIE_5_2", SVETA,
                           "Up and down and up again! My stomach is still on the last hill.",
                           "Вверх, вниз и снова вверх! Мой желудок остался на последнем холме.", DONE),
            "stages": [("ZADANIE_5_1", ("gates", "checkpoint_mission2", WORKS_STRAIGHT, 40, 40, 10,
                                        ("Hill gates", "Ворота на холмах")))],
        },
        {  # 6 Trusted friend
            "offer": panel("ZADANIE_6_1_SMS", "ACTIVE_ZADANIE_6_1", VITYA,
                           "It's Vitya from the tyre shop. A swindler put up twenty fake signs to my shop along "
                           "the east road. A friend would knock them all down...",
                           "Это Витя из шиномонтажа. Какой-то жулик наставил вдоль восточной дороги двадцать "
                           "фальшивых указателей на мою мастерскую. Друг бы их все сбил...", GO),
            "final": panel("ZADANIE_6_2_SMS", "CLOSE_ZADANIE_6_2", VITYA,
                           "All twenty! You're a real friend. New tyres are on me whenever you need them.",
                           "Все двадцать! Вот это друг. Новая резина за мой счёт, когда понадобится.", DONE),
            "stages": [("ZADANIE_6_1", ("billboards", EAST_STRAIGHT, 20, 20, 20, ("Fake signs", "Фальшивые щиты")))],
        },
        {  # 7 Home delivery
            "offer": panel("ZADANIE_7_1_SMS", "ACTIVE_ZADANIE_7_1", NINA,
                           "The post van broke down by the factory gate. Pick up the driver and his parcels.",
                           "У ворот фабрики сломался почтовый фургон. Заберите водителя и посылки.", GO),
            "between": [panel("ZADANIE_7_2_SMS", "CLOSE_ZADANIE_7_2", NINA,
                              "Three parcels fell off along the factory road. Stop on each spot to find them.",
                              "Три посылки выпали на дороге к фабрике. Останавливайтесь на каждом месте и ищите.", OK),
                        panel("ZADANIE_7_3_SMS", "ACTIVE_ZADANIE_7_2", NINA,
                              "All three! Now bring them to the houses on the east road.",
                              "Все три! Теперь отвезите их к домам на восточной дороге.", GO)],
            "final": panel("ZADANIE_7_4_SMS", "CLOSE_ZADANIE_7_3", NINA,
                           "Delivered to the door. The post pays better than fares!",
                           "Доставлено до двери. Почта платит лучше, чем пассажиры!", DONE),
            "stages": [("ZADANIE_7_1", ("stop", FACTORY_GATE, ("Post van", "Почтовый фургон")), {"resets": ["ACCESORIES"]}),
                       ("ZADANIE_7_2", ("search_road", "search_checkpoint1", FACTORY_ROAD, 40, 60, 3,
                                        ("Lost parcels", "Потерянные посылки"))),
                       ("ZADANIE_7_3", ("stop", EAST_TOWN, ("East road houses", "Дома на восточной")))],
        },
        {  # 8 Weekdays of the driver
            "offer": panel("ZADANIE_8_1_SMS", "ACTIVE_ZADANIE_8_1", NINA,
                           "An ordinary day: a grandmother needs a ride from the north post to the ford.",
                           "Обычный день: бабушку надо отвезти от северного поста к броду.", GO),
            "between": [panel("ZADANIE_8_2_SMS", "CLOSE_ZADANIE_8_2", NINA,
                              "She's in. Mind the ford, she has eggs in her basket.",
                              "Села. Осторожнее у брода, у неё в корзинке яйца.", GO)],
            "final": panel("ZADANIE_8_3_SMS", "CLOSE_ZADANIE_8_3", NINA,
                           "Not one egg broken! Weekdays of a driver, eh?",
                           "Ни одного разбитого яйца! Вот они, будни водителя.", DONE),
            "stages": [("ZADANIE_8_1", ("stop", NORTH_POST, ("Grandmother", "Бабушка"))),
                       ("ZADANIE_8_2", ("stop", FORD, ("Ford", "Брод")))],
        },
        {  # 9 Tourist
            "offer": panel("ZADANIE_9_1_SMS", "ACTIVE_ZADANIE_9_1", MIKHALYCH,
                           "Mikhalych from the mill here. A tourist has lost his way up the mill track. Find him "
                           "before dark!",
                           "Это Михалыч с мельницы. Турист заблудился на мельничной дороге. Найди его до "
                           "темноты!", GO),
            "between": [panel("ZADANIE_9_2_SMS", "ACTIVE_ZADANIE_9_2", MIKHALYCH,
                              "Found him? Good. Bring him to the south road, his bus leaves from there.",
                              "Нашёл? Молодец. Вези его на южную дорогу, оттуда уходит его автобус.", GO)],
            "final": panel("ZADANIE_9_3_SMS", "CLOSE_ZADANIE_9_3", MIKHALYCH,
                           "He caught the bus. Come by the mill, I'll show you my old car.",
                           "Успел на автобус. Заезжай на мельницу, покажу свою старую машину.", DONE),
            "stages": [("ZADANIE_9_1", ("stop", MILL, ("Lost tourist", "Заблудившийся турист"))),
                       ("ZADANIE_9_2", ("stop", SOUTH_BEND, ("Bus stop", "Автобусная остановка")))],
        },
        {  # 10 Dirty flight
            "offer": panel("ZADANIE_10_1_SMS", "ACTIVE_ZADANIE_10_1", VITYA,
                           "There's a mud race on the east track today and we need a car in it. Fly through all "
                           "ten gates!",
                           "Сегодня на восточной грунтовке гонка по грязи, нам нужна машина. Пролетите все "
                           "десять ворот!", GO),
            "final": panel("ZADANIE_10_2_SMS", "CLOSE_ZADANIE_10_2", VITYA,
                           "You're covered in mud from roof to wheels, and you won! What a flight.",
                           "Машина в грязи от крыши до колёс, и вы победили! Вот это полёт.", DONE),
            "stages": [("ZADANIE_10_1", ("gates", "checkpoint_mission2", EAST_TRACK_STRAIGHT, 40, 40, 10,
                                         ("Mud race", "Гонка по грязи")))],
        },
        {  # 11 Have a good trip
            "offer": panel("ZADANIE_11_1_SMS", "ACTIVE_ZADANIE_11_1", NINA,
                           "Our last fare of the season: a family at the factory wants to go to the tunnel, "
                           "they're moving to the summer side.",
                           "Последний заказ сезона: семья у фабрики едет к тоннелю, они переезжают на летнюю "
                           "сторону.", GO),
            "between": [panel("ZADANIE_11_2_SMS", "CLOSE_ZADANIE_11_1", NINA,
                              "They're in with all their bags. Take them to the tunnel post.",
                              "Сели со всеми сумками. Везите их к посту у тоннеля.", GO)],
            "final": panel("ZADANIE_11_3_SMS", "CLOSE_ZADANIE_11_2", NINA,
                           "They wave goodbye. Have a good trip, and thank you for this season, driver!",
                           "Машут на прощание. Счастливого пути, и спасибо за сезон, водитель!", DONE),
            "stages": [("ZADANIE_11_1", ("stop", FACTORY, ("Family", "Семья"))),
                       ("ZADANIE_11_2", ("stop", TUNNEL_POST, ("Tunnel", "Тоннель")))],
        },
    ],
}
