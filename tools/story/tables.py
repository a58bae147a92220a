"""The keywords and BUGs a new player's collections list, in their order.

The ones a new player holds from the start are marked True.
"""

KEYWORDS = [
    ("喵喵喵", False), ("心不在焉", False), ("不开心", False), ("神庙", False),
    ("学校", False), ("对神", False), ("对科学", False), ("保护", False), ("远离", False),
    ("照顾", False), ("信仰", False), ("想起", False), ("看见", False), ("资金短缺", False),
    ("非法组织", False), ("契约者", False), ("手下", False), ("半人神", False),
    ("转瞬即逝", False), ("长生", False), ("网络骗子", False), ("母亲", False),
    ("父亲", False), ("情人们", False), ("李老师", True), ("你的信仰", False),
    ("沈尘逐", True), ("那场瘟疫", False), ("干苦力", False), ("忧心", False),
    ("嫉妒", False), ("女儿", True), ("林微", True), ("TCL-128", False), ("在乎", True),
    ("理解", False), ("研究计划", False), ("疲惫", False), ("在喂猫", True), ("有怨", False),
    ("打个电话", False), ("放过自己", False),
]

BUGS = [
    ("咪咪咪", False), ("呜喵", False), ("尊重", False), ("叮咚", False), ("创造", False),
    ("爱吃", False), ("乐于助人", False), ("杀人放火", False), ("走不动路", False),
    ("睡得着", False), ("老鼠", False), ("外星人", False), ("孙田", False), ("追随", False),
    ("谋杀", False), ("崩溃狼嚎", False), ("手撕鲨鱼", False), ("报废", False),
    ("心思细腻", False), ("耽误时间", False), ("丢人现眼", False), ("无意", True),
    ("忽视", False), ("放弃", False), ("担心", False), ("害怕", False), ("希望", False),
    ("坚持", False), ("怨恨", False), ("唾弃", False), ("最爱的人", False),
    ("暂时隐藏", False), ("怀疑", False), ("追求真理", False), ("保护弟妹", False),
    ("获得地位", False), ("加害者", False), ("铭记", False), ("忘却", False), ("自由", False),
    ("爱", False), ("被迫", False), ("不慎", False), ("接受", False), ("得到", False),
    ("神明", False), ("罪有应得", False), ("救我!!", False), ("救我!!!", False),
    ("我不想死", False), ("半人神", False), ("半人半神", False), ("自己", True), ("救我", False),
    ("对不起", False), ("欣赏", False), ("包容", False), ("埋葬", False), ("想拯救", False),
    ("意外害死", False), ("不屈服于", False),
]

assert len(KEYWORDS) == 42 and len(BUGS) == 61
