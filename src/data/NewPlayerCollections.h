/*
 * Holds two compile-time lists of names, each paired with a flag for whether a new player has
 * already found it. Entry order is part of the data, and the size checks at the end stop the build
 * when an entry is added or lost by accident.
 */
#pragma once

#include <iterator>

namespace lv::data {

// The collections of a new game, in their order: every keyword and BUG the story knows, the
// few found from the start marked true.
struct FoundAtStart {
  // Points at a string literal, so it stays valid for the whole run and nobody frees it.
  const char* name;
  bool found;
};

// Six entries start as found, for example 李老师; the rest are listed with false so that the table
// still names them.
inline constexpr FoundAtStart kNewPlayerKeywords[] = {
    {"喵喵喵", false},   {"心不在焉", false}, {"不开心", false},   {"神庙", false},
    {"学校", false},     {"对神", false},     {"对科学", false},   {"保护", false},
    {"远离", false},     {"照顾", false},     {"信仰", false},     {"想起", false},
    {"看见", false},     {"资金短缺", false}, {"非法组织", false}, {"契约者", false},
    {"手下", false},     {"半人神", false},   {"转瞬即逝", false}, {"长生", false},
    {"网络骗子", false}, {"母亲", false},     {"父亲", false},     {"情人们", false},
    {"李老师", true},    {"你的信仰", false}, {"沈尘逐", true},    {"那场瘟疫", false},
    {"干苦力", false},   {"忧心", false},     {"嫉妒", false},     {"女儿", true},
    {"林微", true},      {"TCL-128", false},  {"在乎", true},      {"理解", false},
    {"研究计划", false}, {"疲惫", false},     {"在喂猫", true},    {"有怨", false},
    {"打个电话", false}, {"放过自己", false},
};

// Names are compared whole: 救我, 救我!! and 救我!!! are three separate entries. 半人神 also stands in the
// keyword list, so a name alone does not tell which list it belongs to.
inline constexpr FoundAtStart kNewPlayerBugs[] = {
    {"咪咪咪", false},   {"呜喵", false},     {"尊重", false},     {"叮咚", false},
    {"创造", false},     {"爱吃", false},     {"乐于助人", false}, {"杀人放火", false},
    {"走不动路", false}, {"睡得着", false},   {"老鼠", false},     {"外星人", false},
    {"孙田", false},     {"追随", false},     {"谋杀", false},     {"崩溃狼嚎", false},
    {"手撕鲨鱼", false}, {"报废", false},     {"心思细腻", false}, {"耽误时间", false},
    {"丢人现眼", false}, {"无意", true},      {"忽视", false},     {"放弃", false},
    {"担心", false},     {"害怕", false},     {"希望", false},     {"坚持", false},
    {"怨恨", false},     {"唾弃", false},     {"最爱的人", false}, {"暂时隐藏", false},
    {"怀疑", false},     {"追求真理", false}, {"保护弟妹", false}, {"获得地位", false},
    {"加害者", false},   {"铭记", false},     {"忘却", false},     {"自由", false},
    {"爱", false},       {"被迫", false},     {"不慎", false},     {"接受", false},
    {"得到", false},     {"神明", false},     {"罪有应得", false}, {"救我!!", false},
    {"救我!!!", false},  {"我不想死", false}, {"半人神", false},   {"半人半神", false},
    {"自己", true},      {"救我", false},     {"对不起", false},   {"欣赏", false},
    {"包容", false},     {"埋葬", false},     {"想拯救", false},   {"意外害死", false},
    {"不屈服于", false},
};

// Change these counts together with the lists.
static_assert(std::size(kNewPlayerKeywords) == 42);
static_assert(std::size(kNewPlayerBugs) == 61);

}  // namespace lv::data
