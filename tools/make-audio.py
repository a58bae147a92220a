#!/usr/bin/env python3
"""Makes the game's music and sound effects (assets/audio/*.ogg) with sox.

Usage: tools/make-audio.py [--out DIR]   (needs the Debian package sox)

Every sound is synthesised from notes and noise by sox itself; nothing is
sampled. The music tracks are seamless loops: each is rendered a little longer
than its loop, and the ringing tail past the loop point is folded back onto the
start, so the last bar flows into the first without a click. Output is mono
OGG Vorbis at 22050 Hz, small enough to commit.
"""
import argparse
import os
import shutil
import subprocess
import tempfile

RATE = 22050
QUALITY = "2"  # Vorbis quality: modest, the files stay small

# D minor pentatonic and a few neighbours, by name.
NOTES = {
    "D2": 73.42, "A2": 110.00, "C3": 130.81, "D3": 146.83, "F3": 174.61, "G3": 196.00,
    "Ab3": 207.65, "A3": 220.00, "Bb3": 233.08, "C4": 261.63, "D4": 293.66, "Eb4": 311.13,
    "F4": 349.23, "G4": 392.00, "Ab4": 415.30, "A4": 440.00, "C5": 523.25, "D5": 587.33,
    "F5": 698.46, "G5": 783.99, "A5": 880.00,
}


class Track:
    """A list of sounds placed in time, mixed by sox into one file."""

    def __init__(self, workdir, name):
        self.workdir = workdir
        self.name = name
        self.parts = []

    def _part(self, start, synth_args, gain_db):
        path = os.path.join(self.workdir, "%s_%03d.wav" % (self.name, len(self.parts)))
        cmd = ["sox", "-n", "-r", str(RATE), "-c", "1", path] + synth_args
        cmd += ["gain", str(gain_db), "pad", "%.4f" % start]
        subprocess.run(cmd, check=True)
        self.parts.append(path)

    def note(self, start, name, dur, voice="pluck", gain=-6.0):
        """A tone: pluck rings and decays, sine and triangle swell and fade."""
        freq = NOTES[name]
        if voice == "pluck":
            args = ["synth", "%.3f" % dur, "pluck", "%.2f" % freq, "fade", "0", "%.3f" % dur,
                    "%.3f" % (dur * 0.8)]
        else:
            args = ["synth", "%.3f" % dur, voice, "%.2f" % freq, "fade", "q", "%.3f" % (dur * 0.3),
                    "%.3f" % dur, "%.3f" % (dur * 0.5)]
        self._part(start, args, gain)

    def drum(self, start, low=True, gain=-4.0):
        """A skin drum: a falling low sine with a breath of noise."""
        if low:
            args = ["synth", "0.45", "sine", "90-45", "synth", "0.45", "brownnoise", "mix",
                    "fade", "0", "0.45", "0.42", "lowpass", "300"]
        else:
            args = ["synth", "0.12", "pinknoise", "fade", "0", "0.12", "0.11", "highpass", "2500"]
        self._part(start, args, gain)

    def mix(self, out_path, length=None):
        cmd = ["sox", "-m"]
        for part in self.parts:
            cmd += ["-v", "1", part]
        cmd += [out_path, "gain", "-n", "-3"]
        if len(self.parts) == 1:
            cmd = ["sox", self.parts[0], out_path, "gain", "-n", "-3"]
        subprocess.run(cmd, check=True)


def seamless(workdir, rendered, loop_seconds, out_ogg):
    """Folds what rings past the loop point back onto the start of the loop."""
    samples = int(round(loop_seconds * RATE))
    body = os.path.join(workdir, "body.wav")
    tail = os.path.join(workdir, "tail.wav")
    folded = os.path.join(workdir, "folded.wav")
    subprocess.run(["sox", rendered, body, "trim", "0", "%ds" % samples], check=True)
    subprocess.run(["sox", rendered, tail, "trim", "%ds" % samples], check=True)
    subprocess.run(["sox", "-m", "-v", "1", body, "-v", "1", tail, folded,
                    "trim", "0", "%ds" % samples, "gain", "-n", "-4"], check=True)
    encode(folded, out_ogg)


def encode(wav, out_ogg):
    subprocess.run(["sox", wav, "-r", str(RATE), "-c", "1", "-C", QUALITY, out_ogg], check=True)


# -- music ---------------------------------------------------------------------
def melody(track, beat, phrase, voice="pluck", gain=-6.0, start=0.0):
    """Places a phrase of (note or None, beats) one after another."""
    t = start
    for name, beats in phrase:
        if name:
            track.note(t, name, beats * beat + 0.6, voice, gain)
        t += beats * beat
    return t


def music_intro(track):
    # Slow and open: a drone fifth and a pentatonic line, like ink spreading.
    beat = 0.8
    for bar in range(5):
        track.note(bar * 4 * beat, "D3", 4 * beat + 1.0, "sine", -14)
        track.note(bar * 4 * beat, "A3", 4 * beat + 1.0, "sine", -17)
    melody(track, beat, [("D5", 1), ("C5", 1), ("A4", 2), ("G4", 1), ("A4", 1), ("F4", 2),
                         ("D4", 2), ("F4", 1), ("G4", 1), ("A4", 3), (None, 1),
                         ("C5", 1), ("A4", 1), ("G4", 2), ("F4", 1), ("D4", 1), ("D4", 2)])
    return 20 * beat


def music_daily(track):
    # Light steps: a walking pluck bass and a bright answer above it.
    beat = 0.5
    bass = ["D3", "A3", "F3", "A3", "C3", "G3", "D3", "A3"]
    for i in range(24):
        track.note(i * beat, bass[i % len(bass)], beat + 0.3, "pluck", -9)
    melody(track, beat, [("A4", 1), ("C5", 1), ("D5", 2), ("C5", 1), ("A4", 1), ("G4", 2),
                         ("F4", 1), ("G4", 1), ("A4", 2), ("G4", 1), ("F4", 1), ("D4", 2),
                         ("F4", 1), ("A4", 1), ("G4", 2)], gain=-7)
    return 24 * beat


def music_sus(track):
    # Suspicion: a low held tone, a clock, and a line that will not settle.
    beat = 0.6
    for bar in range(5):
        track.note(bar * 4 * beat, "D2", 4 * beat + 0.8, "triangle", -12)
    for i in range(20):
        track.drum(i * beat, low=False, gain=-16 if i % 2 else -12)
    melody(track, beat, [(None, 2), ("D4", 1), ("Eb4", 1), (None, 2), ("A3", 1), ("Bb3", 1),
                         (None, 2), ("F4", 1), ("Eb4", 1), ("D4", 4), (None, 4)], gain=-8)
    return 20 * beat


def music_judge(track):
    # The verdict: drums on the beat and a stern minor figure.
    beat = 0.5
    for i in range(16):
        track.drum(i * beat, low=True, gain=-3 if i % 4 == 0 else -9)
    for i in range(16):
        track.note(i * beat, "D3" if i < 8 else "C3", beat + 0.2, "pluck", -10)
    melody(track, beat, [("D4", 2), ("F4", 1), ("D4", 1), ("A4", 2), ("G4", 2),
                         ("F4", 2), ("Eb4", 1), ("D4", 1), ("D4", 4)], gain=-8)
    return 16 * beat


def music_boss(track):
    # The hidden page: faster drums, a tritone that grinds under the line.
    beat = 0.375
    for i in range(24):
        track.drum(i * beat, low=True, gain=-3 if i % 2 == 0 else -10)
        track.note(i * beat, "D3", beat + 0.15, "pluck", -10)
    for bar in range(3):
        track.note(bar * 8 * beat, "Ab3", 8 * beat + 0.4, "sawtooth", -22)
    melody(track, beat, [("D5", 2), ("C5", 1), ("Ab4", 1), ("G4", 2), ("F4", 2),
                         ("D5", 2), ("Eb4", 2), ("D4", 4), ("A4", 2), ("Ab4", 2), ("G4", 4)],
           gain=-8)
    return 24 * beat


MUSIC = {
    "IntroBgm": music_intro,
    "DailyBgm": music_daily,
    "SusBgm": music_sus,
    "JudgeBgm": music_judge,
    "BossBgm": music_boss,
}


# -- effects ---------------------------------------------------------------------
def sox_effect(out_ogg, *args):
    """One effect straight from a sox command line (synth and filters)."""
    subprocess.run(["sox", "-n", "-r", str(RATE), "-c", "1", out_ogg + ".wav"] + list(args),
                   check=True)
    encode(out_ogg + ".wav", out_ogg)
    os.remove(out_ogg + ".wav")


EFFECTS = {
    # a bright rising chord, like a seal pressed on paper
    "StartGame": ["synth", "0.9", "pluck", "293.66", "synth", "0.9", "pluck", "mix", "440",
                  "synth", "0.9", "pluck", "mix", "587.33", "fade", "0", "0.9", "0.6",
                  "gain", "-n", "-3"],
    # a dry tick of a brush handle
    "ClickContinue": ["synth", "0.07", "pluck", "1200", "fade", "0", "0.07", "0.06", "gain", "-n",
                      "-6"],
    # paper panels sliding up from below
    "MoveQuestion": ["synth", "0.45", "pinknoise", "fade", "q", "0.15", "0.45", "0.25", "bandpass",
                     "1800", "1.2q", "gain", "-n", "-6"],
    "MoveJudge": ["synth", "0.6", "brownnoise", "fade", "q", "0.2", "0.6", "0.3", "lowpass", "700",
                  "gain", "-n", "-4"],
    # a stamp coming down
    "Hit": ["synth", "0.35", "sine", "140-50", "fade", "0", "0.35", "0.3", "overdrive", "6",
            "gain", "-n", "-3"],
    # a verdict torn apart
    "Break": ["synth", "0.7", "whitenoise", "tremolo", "37", "90", "gain", "-6", "fade", "0", "0.7", "0.55",
              "highpass", "1200", "gain", "-n", "-4"],
    # the verdict stands: a low, flat buzz, twice
    "Error": ["synth", "0.16", "square", "110", "pad", "0", "0.06", "repeat", "1", "gain", "-8", "lowpass",
              "1400", "fade", "0", "0.44", "0.05", "gain", "-n", "-8"],
    "PanelMove": ["synth", "0.32", "brownnoise", "fade", "q", "0.1", "0.32", "0.18", "bandpass",
                  "600", "1q", "gain", "-n", "-8"],
    # a page turned
    "Flip": ["synth", "0.14", "pinknoise", "fade", "0", "0.14", "0.1", "bandpass", "3000", "2q",
             "gain", "-n", "-6"],
    "Hover": ["synth", "0.08", "sine", "880", "fade", "0", "0.08", "0.07", "gain", "-n", "-12"],
}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "assets", "audio"))
    args = parser.parse_args()
    if shutil.which("sox") is None:
        raise SystemExit("sox is needed: apt-get install sox")
    os.makedirs(args.out, exist_ok=True)
    for name, compose in MUSIC.items():
        with tempfile.TemporaryDirectory() as work:
            track = Track(work, name)
            loop_seconds = compose(track)
            rendered = os.path.join(work, "rendered.wav")
            track.mix(rendered)
            seamless(work, rendered, loop_seconds, os.path.join(args.out, name + ".ogg"))
    for name, sox_args in EFFECTS.items():
        sox_effect(os.path.join(args.out, name + ".ogg"), *sox_args)
    print("wrote %d music loops and %d effects to %s" % (len(MUSIC), len(EFFECTS), args.out))


if __name__ == "__main__":
    main()
