"""The ending events. The same ids close different parts, so they branch on "chapter"."""
from dsl import Event, at_least, equal, script, set_var


def by_chapter(ev, cases):
    """Branches to the label of the chapter the loop was played in (0 when unknown)."""
    labels = [label for _, label in cases]
    for index, (chapter, label) in enumerate(cases[:-1]):
        fallback = "chk%d" % (index + 1) if index + 2 < len(cases) else labels[-1]
        if index > 0:
            ev.at("chk%d" % index)
        ev.branch([equal("chapter", chapter)], label, fallback)


ENDINGS = {}

# -- "1": every key character lives on -------------------------------------
ev = Event("1")
by_chapter(ev, [(2, "dawn"), (0, "cat")])
ev.at("cat")
script(ev, [
    ("@bg", "school"),
    ("@pic", "cat"),
    "天亮的时候，学校后门的猫窝里传出一声懒洋洋的喵。",
    "李老师蹲在那里，手里攥着半袋鱼干，眼镜片上全是雾。",
    ("年糕", "喵喵喵。"),
    ("天书", "……你让我写错了好几页纸，执笔人。"),
    ("天书", "看见桌角那盏红灯了吗？你每让一份判决书失效，它就亮一分。"),
    ("天书", "等它亮到头，我就能看清你。明夜还有判决书，明夜的账，会比今夜难算。"),
])
ev.card("猫还活着",
        "第一夜，你让一只猫逃过了判决。天书第一次写错了字，它翻页的声音里，多了一丝你听得出来的犹豫。")
ev.at("dawn")
ev.branch([at_least("dawn_seen", 1)], "again", "first")
ev.at("again")
script(ev, [
    ("@bg", "dawn"),
    ("@pic", "transparent"),
    "天又亮了。桌上的笔还搁在你放下它的地方，天书合着，再没有翻开。",
    "这一夜的判决书，早就碎成了雪。",
])
ev.card("又一个早晨",
        "你已经放下过一次笔了。天台上的风很轻，城里的人照常醒来，没有谁的名字被写进判决书。")
ev.at("first")
script(ev, [
    ("@fx", set_var("dawn_seen", 1)),
    ("@bg", "dawn"),
    ("@pic", "linwei"),
    "天台上的风停了。林微从边缘退了回来，退到你身边。",
    ("林微", "你要走了，对不对？"),
    ("主角", "我早就该走了。我只是一直在等，等有人替我把这句话说完。"),
    ("@bg", "office"),
    ("@pic", "tianshu"),
    ("天书", "你把我最后一页也改坏了。"),
    ("天书", "一本写满错字的书，不配再判任何人。"),
    "天书合上了。司命台的钟，终于走过了四点四十四分。",
    ("@bg", "dawn"),
    ("@pic", "transparent"),
    "你放下笔。窗外，天亮了。",
])
ev.card("天亮了",
        "重黎死在瘟疫那一年，却替人改了三夜的判词。最后一份判决书碎成雪的时候，天书合上了，人间的早晨第一次没有被写下来。")
ENDINGS["1"] = ev

# -- "2": the characters ran out before the key verdict broke --------------
ev = Event("2")
by_chapter(ev, [(2, "night"), (0, "cat")])
ev.at("cat")
script(ev, [
    ("@bg", "school"),
    ("@pic", "transparent"),
    "天亮的时候，学校后门的猫窝是空的。",
    "李老师在那里蹲了很久，把鱼干一条一条摆整齐，像在摆一排永远不会有人来领的作业本。",
    ("天书", "你看，执笔人。判决书从不出错。"),
    ("主角", "（可我明明看见，它犹豫过。）"),
    ("天书", "明夜还有判决书。桌角那盏红灯你记着：你改得越多，它亮得越狠。"),
])
ev.card("空猫窝",
        "第一夜，猫的判决书没能被推翻。猫没有回来，李老师每天放学还是去后门等。你记住了它犹豫的那半拍——下一夜，你会找到它的错处。")
ev.at("night")
script(ev, [
    ("@bg", "rooftop"),
    ("@pic", "transparent"),
    "天台上只剩下一双鞋，摆得整整齐齐。",
    ("天书", "第三夜，结束了。你还要再来一次吗，执笔人？"),
    ("主角", "要。"),
    ("天书", "每一次你都这么说。"),
    ("@bg", "office"),
    "钟又停在了四点四十四分。",
])
ev.card("长夜未尽",
        "这一夜，她没有等到那个电话。天书把她的名字写得工工整整，而你知道，这本书最怕的，是有人说出它写不下去的话。")
ENDINGS["2"] = ev

# -- "3": the key verdict of part one broke ---------------------------------
ev = Event("3")
script(ev, [
    ("@bg", "lab"),
    ("@pic", "shen"),
    "沈尘逐的判决书碎了一地。他弯下腰，一片一片捡起来，捡到最后一片时，手停住了。",
    ("沈尘逐", "这上面……有你的名字。"),
    ("主角", "什么？"),
    ("沈尘逐", "第三个志愿者。重黎。我记得每一个名字。"),
    ("@shake",),
    ("@bg", "office"),
    ("@pic", "tianshu"),
    ("天书", "你不该让他说出来的。"),
    ("天书", "既然你想起来了一点，那就去第三夜吧。那里的判决书，每一页都和你有关。"),
    ("@key", "想起"),
])
ev.card("判词有误",
        "你改动了天书说改不动的那一页。沈尘逐活了下来，也替你念出了一个你忘掉的名字——你自己的。第三夜的门开了。")
ENDINGS["3"] = ev

# -- "8": the danger gauge filled --------------------------------------------
ev = Event("8")
script(ev, [
    ("@bg", "黑"),
    ("@pic", "tianshu"),
    "桌角的红灯亮到了头。它不再是一盏灯，而是一只完全睁开的眼睛。",
    ("天书", "我看清楚你了，执笔人。"),
])
ev.branch([at_least("tore_page", 1)], "tore", "spared")
ev.at("tore")
script(ev, [
    ("@fx", set_var("tore_page", 0)),
    ("天书", "你想撕我。没有人能撕掉写好的东西，你也不能。"),
]).then("ink")
ev.at("spared").say("天书", "你放走了太多人。账不平，天就会塌。")
ev.branch([at_least("defiant", 1)], "defied", "ink")
ev.at("defied").say("天书", "你说过你偏要改。你改了，改得太多了。")
ev.at("ink")
script(ev, [
    ("@shake",),
    "墨从砚台里漫出来，漫过桌面，漫过你的手，漫过你写下的每一个错字。",
    ("天书", "重来吧。这一次，少犯点错。"),
])
ev.card("天眼",
        "天书终于把目光全落在了你身上。它抹去了这一夜，也抹去了你放走的每一个人。"
        "若想救下该救的人，就得学会——有些判决，只能看着它成立；有些东西，只能改，不能撕。")
ENDINGS["8"] = ev

# -- "9": part one ran out of characters ------------------------------------
ev = Event("9")
script(ev, [
    ("@bg", "office"),
    ("@pic", "tianshu"),
    "最后一份判决书盖上了章。天边泛起了一点灰白。",
    ("天书", "我说过，沈尘逐那一页，你改不动。"),
    ("主角", "是你没让我看清楚。"),
    ("天书", "看清楚？你连自己是谁都没看清楚。"),
    "钟声响了。指针往回走，一格，一格，又回到了四点四十四分。",
    ("@bg", "黑"),
])
ev.card("又一个四点四十四分",
        "沈尘逐的判决书没有被推翻，这一夜又从头开始。也许答案不在他身上——那一夜，还有别人看见过什么。")
ENDINGS["9"] = ev

# -- "10": the player put the pen down ---------------------------------------
ev = Event("10")
by_chapter(ev, [(2, "late"), (1, "mid"), (0, "early")])
ev.at("early")
script(ev, [("@bg", "office"), ("@pic", "tianshu"),
            ("天书", "才第一夜，就想走？"),
            "你把笔搁在砚台边上。墨顺着笔尖，滴成一个小小的黑点。"]).then("out")
ev.at("mid")
script(ev, [("@bg", "office"), ("@pic", "tianshu"),
            ("天书", "这座城的账太乱，你算不清，我理解。"),
            "你把笔搁在砚台边上，桌角的红灯慢慢暗了下去。"]).then("out")
ev.at("late")
script(ev, [("@bg", "rooftop"), ("@pic", "tianshu"),
            ("天书", "到了最后一夜，你反倒怕了。"),
            "你把笔搁下。风从天台那边吹过来，吹得判决书哗哗作响。"]).then("out")
ev.at("out")
script(ev, [("天书", "没关系。这一夜还会再来，你也会。")])
ev.card("搁笔",
        "你放下了笔，这一夜作废了。天书不急，它有的是夜晚；而判决书上的那些人，还在门外等你。")
ENDINGS["10"] = ev
