"""A small writing aid for the story graphs of loopverdict.

A writer describes an event as a sequence of steps (lines, questions, effects,
grants, branches); each step becomes one node whose NextNodeId is the step that
follows, unless the step jumps or ends the event. The builder turns the steps
into the JSON records the game reads, so the shipped files stay uniform and
every node id is resolved before anything is written.
"""

MODULE = "loopverdict"

# Enumerations as the content files store them.
PLAYER, CHARACTER, GLOBAL = 0, 1, 2
AT_LEAST, AT_MOST, EQUAL = 0, 1, 2
CH_PORTRAIT, CH_BACKGROUND, CH_OBJECT, CH_BUG, CH_KEYWORD = 0, 1, 2, 3, 4
NAV_INTRO, NAV_OBSERVE, NAV_JUDGE, NAV_HIDDEN, NAV_OTHER, NAV_ENDING = 0, 1, 2, 3, 4, 5
ACT_NONE, ACT_VIBRATE, ACT_SOUND = 0, 1, 2

_AUTO = object()  # "the step written after this one"
OPENING = "forget"  # id of the effect node put before an introduction's first step


def cond(name, kind, value, scope=PLAYER):
    return {"ValueType": scope, "VarName": name, "Type": kind, "Value": value}


def at_least(name, value, scope=PLAYER):
    return cond(name, AT_LEAST, value, scope)


def at_most(name, value, scope=PLAYER):
    return cond(name, AT_MOST, value, scope)


def equal(name, value, scope=PLAYER):
    return cond(name, EQUAL, value, scope)


def set_var(name, value, scope=PLAYER):
    return {"ValueType": scope, "Name": name, "IsEqual": True, "Value": value}


def add_var(name, value, scope=PLAYER):
    return {"ValueType": scope, "Name": name, "IsEqual": False, "Value": value}


def opt(text, replace, target, *required):
    """One answer option: shown text, text it puts on screen, node it leads to."""
    choice = {"text": text, "nextNodeId": target, "replaceText": replace}
    if required:
        choice["RequiredFlags"] = list(required)
    return choice


class Event:
    def __init__(self, event_id, owner=None):
        self.id = event_id
        self.owner = owner  # the Character whose event this is, if any
        self.steps = []  # [node id, $type, members, next]
        self._label = None
        self._count = 0

    # -- structure ---------------------------------------------------------
    def at(self, label):
        """Names the next step, so options and branches can lead to it."""
        self._label = label
        return self

    def _add(self, cls, members, nxt=_AUTO):
        if self._label is not None:
            node_id, self._label = self._label, None
        else:
            self._count += 1
            node_id = "n%d" % self._count
        self.steps.append([node_id, cls, members, nxt])
        return self

    def then(self, label):
        """The step just written continues at `label` instead of the next one."""
        self.steps[-1][3] = label
        return self

    def stop(self):
        """The step just written ends the event."""
        self.steps[-1][3] = None
        return self

    # -- steps -------------------------------------------------------------
    def say(self, speaker, text, *choices):
        members = {"speakerName": speaker, "dialogueText": text}
        if choices:
            members["Choices"] = list(choices)
        return self._add("PlotDialogueNode", members)

    def narrate(self, text, *choices):
        return self.say("旁白", text, *choices)

    def me(self, text, *choices):
        return self.say("主角", text, *choices)

    def ask(self, speaker, number, text, word, *options):
        members = {"speakerName": speaker, "dialogueText": text, "QuestionNumber": number,
                   "WordsToReplace": [word], "Bugs": {"0": list(options)}}
        self._add("ObverseDialogueNode", members)
        return self.then("noChange")

    def verdict(self, number, text, word, *options):
        members = {"speakerName": "天书", "dialogueText": text, "JudgeNumber": number,
                   "WordsToReplace": [word], "Bugs": {"0": list(options)}}
        self._add("JudgeDialogueNode", members)
        return self.then("noChange")

    def effect(self, *effects):
        return self._add("EffectNode", {"Effects": list(effects)})

    def alive(self, value):
        """The verdict breaks (1: the character lives on) or stands (0)."""
        return self.effect(set_var("IsAlive", value, CHARACTER))

    def found(self):
        """Counts one truth the player found about the current character."""
        return self.effect(add_var("NumfindBug", 1, CHARACTER))

    def _change(self, kind, name):
        return self._add("ChraNode", {"changeType": kind, "ChraId": name})

    def portrait(self, name):
        return self._change(CH_PORTRAIT, name)

    def background(self, name):
        return self._change(CH_BACKGROUND, name)

    def bug(self, name):
        return self._change(CH_BUG, name)

    def keyword(self, name):
        return self._change(CH_KEYWORD, name)

    def shake(self):
        return self._add("ActionNode", {"actionType": ACT_VIBRATE})

    def branch(self, conditions, if_true, if_false, all_of=True):
        members = {"Conditions": list(conditions), "IsAnd": all_of,
                   "TrueNodeId": if_true, "FalseNodeId": if_false}
        return self._add("IfNode", members, nxt=None)

    def go(self, target_event, kind=NAV_OTHER):
        return self._add("NavigateNode", {"TargetEventId": target_event, "NavigateType": kind},
                         nxt=None)

    def card(self, title, text):
        return self._add("EndNode", {"Endtitle": title, "Enddescription": text}, nxt=None)

    # -- output ------------------------------------------------------------
    def node_ids(self):
        return [s[0] for s in self.steps]

    def to_json(self, opening=()):
        """The event's record; `opening` effects run before its first step."""
        steps = list(self.steps)
        if opening and steps:
            if OPENING in self.node_ids():
                raise ValueError("%s: the node id %s is kept for the opening effects" % (self.id, OPENING))
            steps.insert(0, [OPENING, "EffectNode", {"Effects": list(opening)}, steps[0][0]])
        nodes = {}
        for index, (node_id, cls, members, nxt) in enumerate(steps):
            if nxt is _AUTO:
                nxt = steps[index + 1][0] if index + 1 < len(steps) else None
            node = {"$type": "%s, %s" % (cls, MODULE), "Id": node_id}
            if nxt:
                node["NextNodeId"] = nxt
            node.update(members)
            nodes[node_id] = node
        start = steps[0][0] if steps else ""
        return {"ID": self.id, "StartNodeId": start, "Nodes": nodes}


class Character:
    KINDS = ("Intro", "Observe", "Judge", "HidenJudge", "Other")

    def __init__(self, char_id, name, part, appellation, key=False):
        self.id = char_id
        self.name = name
        self.part = part
        self.appellation = appellation
        self.key = key
        self.statue = {"IsAlive": 0, "NumfindBug": 0}
        self.events = {kind: [] for kind in self.KINDS}
        self.asked = []  # character variables that remember an answer given this loop
        # The character's own lines for what every observation and first verdict shares: an
        # answer asked for twice in a loop, and the first verdict read having found out much
        # (seen) or little (unseen). Each is a step as script() takes it.
        self.answered = "你已经问过这个了。"
        self.seen = "你问出来的东西够多了。判决书上的字，你都认得它的反面。"
        self.unseen = "你对这个人知道得还不多。判决书上的字，看起来每一个都像真的。"

    def event(self, kind, event_id):
        ev = Event(event_id, self)
        self.events[kind].append(ev)
        return ev

    def intro(self, event_id):
        return self.event("Intro", event_id)

    def observe(self, event_id):
        return self.event("Observe", event_id)

    def judge(self, event_id):
        return self.event("Judge", event_id)

    def hidden(self, event_id):
        return self.event("HidenJudge", event_id)

    def other(self, event_id):
        return self.event("Other", event_id)

    def to_json(self):
        out = {"ID": self.id, "Name": self.name, "PartNumber": self.part,
               "PlayerAppellation": self.appellation, "IsKeyCharacter": self.key,
               "Statue": dict(self.statue)}
        # Every introduction starts the character's loop: what was asked before is forgotten.
        forget = [set_var(name, 0, CHARACTER) for name in ["NumfindBug"] + self.asked]
        for kind in self.KINDS:
            opening = forget if kind == "Intro" else ()
            out[kind + "Events"] = {ev.id: ev.to_json(opening) for ev in self.events[kind]}
        for kind in self.KINDS:
            out[kind + "EventIds"] = [ev.id for ev in self.events[kind]]
        return out


# -- shorthand for writers -------------------------------------------------
def script(ev, items):
    """Appends a run of steps written as a list.

    A plain string is narration; (speaker, text) is a line; ("@bg", name),
    ("@pic", name), ("@key", word), ("@bug", word), ("@shake",), ("@fx", effect...)
    and ("@found",) are the scene changes, grants and effects.
    """
    for item in items:
        if isinstance(item, str):
            ev.narrate(item)
        elif item[0] == "@bg":
            ev.background(item[1])
        elif item[0] == "@pic":
            ev.portrait(item[1])
        elif item[0] == "@key":
            ev.keyword(item[1])
        elif item[0] == "@bug":
            ev.bug(item[1])
        elif item[0] == "@shake":
            ev.shake()
        elif item[0] == "@fx":
            ev.effect(*item[1:])
        elif item[0] == "@found":
            ev.found()
        else:
            ev.say(item[0], item[1])
    return ev


def observation(ev, number, text, word, answers, wrong, leave):
    """An observation question the player may ask about again and again.

    answers: (keyword, replaceText, steps) for the keywords that open something;
    wrong: (keyword, replaceText, reply) for the ones that only get a reply;
    leave: the steps played when the player answers OK and moves on.
    A replaceText takes the place of the marked word inside the question, so it
    is written to fit that slot of the sentence, not as an answer on its own.
    Every answer returns to the question, so the player can try each keyword;
    one already given this loop gets the character's `answered` line instead.
    """
    options = [opt(k, r, "a%d" % i) for i, (k, r, _) in enumerate(answers)]
    options += [opt(k, r, "w%d" % i) for i, (k, r, _) in enumerate(wrong)]
    ev.at("q").ask("主角", number, text, word, *options)
    for i, (_, _, steps) in enumerate(answers):
        # An answer already given this loop is only recalled, not played again.
        flag = "asked_%s_%d" % (ev.id, i)
        ev.owner.asked.append(flag)
        ev.at("a%d" % i).branch([at_least(flag, 1, CHARACTER)], "again%d" % i, "first%d" % i)
        script(ev.at("again%d" % i), [ev.owner.answered]).then("q")
        ev.at("first%d" % i).effect(set_var(flag, 1, CHARACTER))
        script(ev, steps)
        ev.then("q")
    for i, (_, _, reply) in enumerate(wrong):
        ev.at("w%d" % i)
        script(ev, reply)
        ev.then("q")
    ev.at("noChange")
    script(ev, leave)
    return ev.stop()


def judgement(ev, number, opening, text, word, right, wrong, broke, stood,
              retry="这个 BUG 没能让判决书出错。你还有一次机会。"):
    """A verdict the player breaks with a BUG that tells the truth.

    right: (bug, replaceText) that break it; wrong: (bug, replaceText) or
    (bug, replaceText, retry line) that do not. The first wrong BUG earns the
    book's answer to it (its own retry line, or `retry`) and another try, the
    second lets the verdict stand, as does the OK answer. Breaking sets IsAlive
    to 1, standing to 0, so each loop decides a character's fate anew.
    """
    ev.effect(set_var("misses", 0, CHARACTER))
    if number == 0:
        # How much the player found out this loop colours how the first verdict reads.
        ev.branch([at_least("NumfindBug", 3, CHARACTER)], "seen", "unseen")
        script(ev.at("seen"), [ev.owner.seen]).then("opening")
        script(ev.at("unseen"), [ev.owner.unseen])
        ev.at("opening")
    script(ev, opening)
    options = [opt(b, r, "broke") for b, r in right]
    options += [opt(w[0], w[1], "miss%d" % i) for i, w in enumerate(wrong)]
    ev.at("v").verdict(number, text, word, *options)
    ev.at("broke").alive(1)
    script(ev, broke)
    ev.stop()
    for i, w in enumerate(wrong):
        ev.at("miss%d" % i).effect(add_var("misses", 1, CHARACTER))
        ev.branch([at_least("misses", 2, CHARACTER)], "noChange", "retry%d" % i)
        ev.at("retry%d" % i).say("天书", w[2] if len(w) > 2 else retry).then("v")
    ev.at("noChange").alive(0)
    script(ev, stood)
    return ev.stop()


def remembered(ev, flag, lines):
    """Ends an introduction: plays `lines` if the player met the character in an
    earlier loop (player variable `flag`), then marks the meeting."""
    ev.branch([at_least(flag, 1)], "known", "end")
    ev.at("known")
    script(ev, lines)
    ev.at("end").effect(set_var(flag, 1))
    return ev.stop()
