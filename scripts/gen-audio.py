#!/usr/bin/env python3
"""Makes every sound of the game: the interface sounds (audio/fx/, .wav for
the short ones and .ogg for the chimes of half a second and more), the
ambient loops of the harbour, the town and the marsh (audio/fx/*.ogg) and the
songs of each mood (audio/music/*.mp3).

Everything is synthesised here from sine waves, noise and plucked strings with
Python's standard library; nothing is sampled or taken from elsewhere. Each
sound draws from its own seeded random stream, so a run writes the same
sounds every time. The files are written through libsndfile (the library the
game reads them with), which encodes Vorbis and MP3 (LAME) itself:

    apt-get install libsndfile1          # scripts/deps.sh installs it anyway
    python3 scripts/gen-audio.py         # about a minute
    python3 scripts/gen-audio.py --list  # the names only
    python3 scripts/gen-audio.py --out /tmp/a   # elsewhere (audio/fx, audio/music under it)

The build and CI never run this script. audio/README.md lists the sounds.
"""
import array
import ctypes
import ctypes.util
import math
import os
import random
import sys

RATE = 22050
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
FX = os.path.join(ROOT, "audio", "fx")
MUSIC = os.path.join(ROOT, "audio", "music")

# ---------------------------------------------------------------------------
# Writing through libsndfile

SF_FORMAT_WAV, SF_FORMAT_OGG, SF_FORMAT_MPEG = 0x010000, 0x200000, 0x230000
SF_FORMAT_PCM_16, SF_FORMAT_VORBIS, SF_FORMAT_MPEG_LAYER_III = 0x0002, 0x0060, 0x0082
SFM_WRITE = 0x20
SFC_SET_COMPRESSION_LEVEL, SFC_SET_BITRATE_MODE = 0x1301, 0x1305
SF_BITRATE_MODE_CONSTANT = 0


class SF_INFO(ctypes.Structure):
    _fields_ = [("frames", ctypes.c_int64), ("samplerate", ctypes.c_int), ("channels", ctypes.c_int),
                ("format", ctypes.c_int), ("sections", ctypes.c_int), ("seekable", ctypes.c_int)]


def load_sndfile():
    name = ctypes.util.find_library("sndfile") or "libsndfile.so.1"
    lib = ctypes.CDLL(name)
    lib.sf_open.restype = ctypes.c_void_p
    lib.sf_open.argtypes = [ctypes.c_char_p, ctypes.c_int, ctypes.POINTER(SF_INFO)]
    lib.sf_write_short.restype = ctypes.c_int64
    lib.sf_write_short.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_int64]
    lib.sf_close.argtypes = [ctypes.c_void_p]
    lib.sf_command.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_void_p, ctypes.c_int]
    lib.sf_strerror.restype = ctypes.c_char_p
    lib.sf_strerror.argtypes = [ctypes.c_void_p]
    return lib


SNDFILE = None


def write_sound(path, samples, kind):
    """kind: "wav" (16-bit PCM), "ogg" (Vorbis) or "mp3"."""
    global SNDFILE
    if SNDFILE is None:
        SNDFILE = load_sndfile()
    peak = max(1e-9, max(abs(s) for s in samples))
    gain = 0.89 / peak if peak > 0.89 else 1.0
    pcm = array.array("h", (int(max(-1.0, min(1.0, s * gain)) * 32767) for s in samples))
    fmt = {"wav": SF_FORMAT_WAV | SF_FORMAT_PCM_16, "ogg": SF_FORMAT_OGG | SF_FORMAT_VORBIS,
           "mp3": SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III}[kind]
    info = SF_INFO(0, RATE, 1, fmt, 0, 0)
    handle = SNDFILE.sf_open(path.encode(), SFM_WRITE, ctypes.byref(info))
    if not handle:
        sys.exit("cannot write %s: %s" % (path, SNDFILE.sf_strerror(None).decode()))
    if kind == "mp3":
        mode = ctypes.c_int(SF_BITRATE_MODE_CONSTANT)
        SNDFILE.sf_command(handle, SFC_SET_BITRATE_MODE, ctypes.byref(mode), ctypes.sizeof(mode))
    if kind in ("mp3", "ogg"):
        # Small files: the sounds are soft synth tones that survive it well.
        level = ctypes.c_double(0.9 if kind == "mp3" else 0.7)
        SNDFILE.sf_command(handle, SFC_SET_COMPRESSION_LEVEL, ctypes.byref(level), ctypes.sizeof(level))
    address, count = pcm.buffer_info()
    if SNDFILE.sf_write_short(handle, address, count) != count:
        sys.exit("short write: %s" % path)
    SNDFILE.sf_close(handle)
    if kind == "ogg":
        fix_ogg_serial(path, 0x51554C4C)


def ogg_crc(data):
    crc = 0
    for byte in data:
        crc ^= byte << 24
        for _ in range(8):
            crc = ((crc << 1) ^ 0x04C11DB7) if crc & 0x80000000 else (crc << 1)
            crc &= 0xFFFFFFFF
    return crc


def fix_ogg_serial(path, serial):
    """libsndfile numbers each Ogg stream at random; a fixed number (and the
    pages' checksums made again) keeps the files the same from run to run."""
    data = bytearray(open(path, "rb").read())
    pos = 0
    while pos + 27 <= len(data) and data[pos:pos + 4] == b"OggS":
        segments = data[pos + 26]
        length = 27 + segments + sum(data[pos + 27:pos + 27 + segments])
        data[pos + 14:pos + 18] = serial.to_bytes(4, "little")
        data[pos + 22:pos + 26] = b"\0\0\0\0"
        data[pos + 22:pos + 26] = ogg_crc(data[pos:pos + length]).to_bytes(4, "little")
        pos += length
    if pos != len(data):
        sys.exit("not a whole Ogg stream: %s" % path)
    open(path, "wb").write(bytes(data))


# ---------------------------------------------------------------------------
# Building blocks: every sound is a list of floats at RATE, about -1..1.

TWO_PI = 2.0 * math.pi


def blank(seconds):
    return [0.0] * int(seconds * RATE)


def mix(into, sound, at=0.0, gain=1.0):
    """Adds sound into the buffer from `at` seconds on, growing it as needed."""
    start = int(at * RATE)
    end = start + len(sound)
    if end > len(into):
        into.extend([0.0] * (end - len(into)))
    for i, s in enumerate(sound):
        into[start + i] += s * gain
    return into


def note_freq(midi):
    return 440.0 * 2.0 ** ((midi - 69) / 12.0)


def tone(freq, seconds, partials=((1, 1.0),), attack=0.005, decay=None, release=0.05, vibrato=0.0, glide=1.0):
    """Additive tone. decay: seconds for the level to fall to 1/e (None: held).
    glide: the frequency's factor at the end (a slide)."""
    n = int(seconds * RATE)
    out = [0.0] * n
    phases = [0.0] * len(partials)
    a = max(1, int(attack * RATE))
    r = max(1, int(release * RATE))
    for i in range(n):
        t = i / RATE
        f = freq * (glide ** (i / n) if glide != 1.0 else 1.0)
        if vibrato:
            f *= 1.0 + vibrato * math.sin(TWO_PI * 5.5 * t)
        env = min(1.0, i / a) * min(1.0, (n - i) / r)
        if decay:
            env *= math.exp(-t / decay)
        s = 0.0
        for k, (mult, amp) in enumerate(partials):
            phases[k] += TWO_PI * f * mult / RATE
            s += amp * math.sin(phases[k])
        out[i] = s * env
    return out


def noise(seconds, rng, decay=None, attack=0.002):
    n = int(seconds * RATE)
    a = max(1, int(attack * RATE))
    out = []
    for i in range(n):
        env = min(1.0, i / a)
        if decay:
            env *= math.exp(-(i / RATE) / decay)
        out.append((rng.random() * 2.0 - 1.0) * env)
    return out


def lowpass(samples, cutoff):
    """One-pole low-pass; cutoff in Hz (a number or a list, one a sample)."""
    out = []
    y = 0.0
    fixed = not isinstance(cutoff, list)
    k = 1.0 - math.exp(-TWO_PI * cutoff / RATE) if fixed else 0.0
    for i, x in enumerate(samples):
        if not fixed:
            k = 1.0 - math.exp(-TWO_PI * cutoff[i] / RATE)
        y += k * (x - y)
        out.append(y)
    return out


def highpass(samples, cutoff):
    low = lowpass(samples, cutoff)
    return [x - l for x, l in zip(samples, low)]


def bandpass(samples, low, high):
    return lowpass(highpass(samples, low), high)


def pluck(freq, seconds, rng, brightness=0.5, decay=0.996):
    """A plucked string (Karplus-Strong)."""
    period = max(2, int(RATE / freq))
    line = [rng.random() * 2.0 - 1.0 for _ in range(period)]
    line = lowpass(line, 1000 + 6000 * brightness)
    n = int(seconds * RATE)
    out = [0.0] * n
    index = 0
    last = 0.0
    for i in range(n):
        current = line[index]
        new = decay * 0.5 * (current + last)
        last = current
        line[index] = new
        out[i] = current
        index = (index + 1) % period
    fade = min(n, int(0.02 * RATE))
    for i in range(fade):
        out[n - 1 - i] *= i / fade
    return out


def reverb(samples, wet=0.25, room=0.8):
    """A small room: two feedback combs and an all-pass."""
    combs = [(int(0.0297 * RATE), 0.75 * room), (int(0.0371 * RATE), 0.72 * room)]
    out = [0.0] * len(samples)
    for delay, feedback in combs:
        buf = [0.0] * delay
        j = 0
        for i, x in enumerate(samples):
            y = buf[j]
            buf[j] = x + y * feedback
            out[i] += y * 0.5
            j = (j + 1) % delay
    delay = int(0.005 * RATE)
    buf = [0.0] * delay
    j = 0
    for i in range(len(out)):
        y = buf[j]
        x = out[i]
        buf[j] = x + y * 0.5
        out[i] = y - 0.5 * x
        j = (j + 1) % delay
    return [d + wet * w for d, w in zip(samples, out)]


def fade_out(samples, seconds):
    n = min(len(samples), int(seconds * RATE))
    for i in range(n):
        samples[len(samples) - 1 - i] *= i / n
    return samples


def fade_in(samples, seconds):
    n = min(len(samples), int(seconds * RATE))
    for i in range(n):
        samples[i] *= i / n
    return samples


def scaled(samples, gain):
    return [s * gain for s in samples]


# ---------------------------------------------------------------------------
# Instruments

BELL = ((1, 1.0), (2.76, 0.45), (5.4, 0.25), (8.93, 0.12))
MALLET = ((1, 1.0), (3.9, 0.35), (9.2, 0.08))
WARM = ((1, 1.0), (2, 0.3), (3, 0.12))
SOFT = ((1, 1.0), (2, 0.15))
REEDY = ((1, 1.0), (2, 0.5), (3, 0.33), (4, 0.2), (5, 0.12))
COIN = ((1, 1.0), (2.41, 0.6), (3.86, 0.4), (5.2, 0.2))


def mallet(midi, seconds=0.6, gain=1.0):
    return scaled(tone(note_freq(midi), seconds, MALLET, attack=0.002, decay=seconds / 3.5), gain)


def bell(midi, seconds=1.2, gain=1.0):
    return scaled(tone(note_freq(midi), seconds, BELL, attack=0.002, decay=seconds / 3.0), gain)


def pad(midis, seconds, gain=0.25):
    out = blank(seconds)
    for m in midis:
        for detune in (0.997, 1.003):
            mix(out, tone(note_freq(m) * detune, seconds, WARM, attack=seconds * 0.3, release=seconds * 0.35), 0, gain)
    return out


def bass(midi, seconds, gain=0.5):
    return scaled(tone(note_freq(midi), seconds, SOFT, attack=0.01, decay=seconds * 0.9, release=0.05), gain)


def kick(gain=0.7):
    return scaled(tone(110.0, 0.25, ((1, 1.0),), attack=0.001, decay=0.07, glide=0.35), gain)


def hat(rng, gain=0.15):
    return scaled(highpass(noise(0.06, rng, decay=0.012), 5000.0), gain)


def shaker(rng, gain=0.1):
    return scaled(bandpass(noise(0.09, rng, decay=0.03, attack=0.015), 3000.0, 7000.0), gain)


# ---------------------------------------------------------------------------
# Interface sounds (audio/fx/*.wav)


def sfx_click(rng):
    body = tone(2100.0, 0.03, ((1, 1.0),), attack=0.0005, decay=0.006)
    return mix(body, scaled(highpass(noise(0.02, rng, decay=0.004), 3000.0), 0.5))


def sfx_gentle(n):
    pitches = [64, 67, 69, 71]
    def make(rng):
        knock = tone(note_freq(pitches[n]), 0.09, ((1, 1.0), (2.7, 0.2)), attack=0.001, decay=0.022)
        return mix(knock, scaled(lowpass(noise(0.01, rng, decay=0.003), 2500.0), 0.3))
    return make


def sfx_button(n):
    pairs = [(76, 81), (72, 79), (79, 84)]
    def make(rng):
        a, b = pairs[n]
        out = tone(note_freq(a), 0.05, SOFT, attack=0.001, decay=0.02)
        return mix(out, tone(note_freq(b), 0.07, SOFT, attack=0.001, decay=0.025), 0.035)
    return make


def sfx_click_right(rng):
    return mix(tone(520.0, 0.06, SOFT, attack=0.001, decay=0.018), scaled(lowpass(noise(0.015, rng, decay=0.004), 1800.0), 0.4))


def sfx_alert(notes):
    def make(rng):
        out = []
        for k, m in enumerate(notes):
            mix(out, bell(m, 0.5, 0.8), k * 0.13)
        return out
    return make


def sfx_negative(notes, length=0.35):
    def make(rng):
        out = []
        for k, m in enumerate(notes):
            mix(out, tone(note_freq(m), length, REEDY, attack=0.01, decay=length * 0.6, release=0.08), k * length * 0.6, 0.5)
        return lowpass(out, 2500.0)
    return make


def sfx_mallet5(rng):
    out = mallet(72, 0.5)
    return mix(out, mallet(79, 0.7), 0.09)


def sfx_warm4(rng):
    out = blank(0.9)
    for k, m in enumerate((60, 64, 67, 72)):
        mix(out, tone(note_freq(m), 0.9 - k * 0.05, WARM, attack=0.06, decay=0.35, release=0.2), k * 0.05, 0.35)
    return out


def sfx_note1(rng):
    return mallet(76, 0.45)


def sfx_error(pitch, pulses, length):
    def make(rng):
        out = []
        for k in range(pulses):
            mix(out, tone(note_freq(pitch), length, REEDY, attack=0.004, release=0.02), k * length * 1.5, 0.45)
        return lowpass(out, 1800.0)
    return make


def sfx_coin(n):
    pitches = [(88, 95), (90, 97), (86, 93)]
    def make(rng):
        a, b = pitches[n]
        out = tone(note_freq(a), 0.25, COIN, attack=0.001, decay=0.06)
        return mix(out, tone(note_freq(b), 0.35, COIN, attack=0.001, decay=0.09), 0.06)
    return make


def sfx_award_coin(rng):
    out = []
    for k, m in enumerate((79, 83, 86, 91)):
        mix(out, tone(note_freq(m), 0.4, COIN, attack=0.001, decay=0.1), k * 0.07, 0.7)
    for k in range(6):
        mix(out, tone(note_freq(96 + rng.choice((0, 4, 7))), 0.2, COIN, attack=0.001, decay=0.04), 0.3 + k * 0.05, 0.25)
    return out


def sfx_success(notes, step=0.09):
    def make(rng):
        out = []
        for k, m in enumerate(notes):
            mix(out, mallet(m, 0.6), k * step, 0.8)
        return reverb(out, 0.2)
    return make


def sfx_end_month(notes):
    def make(rng):
        out = []
        for k, m in enumerate(notes):
            mix(out, bell(m, 1.6, 0.7), k * 0.35)
        return reverb(out, 0.3)
    return make


def sfx_signature(rng):
    out = []
    t = 0.0
    for _ in range(5):
        stroke = rng.uniform(0.05, 0.12)
        mix(out, scaled(bandpass(noise(stroke, rng, attack=0.01), 2500.0, 6000.0), 0.5), t)
        t += stroke + rng.uniform(0.01, 0.04)
    return fade_out(out, 0.03)


def sfx_bankrupt(rng):
    out = []
    for k, (m, length) in enumerate(((55, 0.35), (54, 0.35), (53, 0.35), (52, 0.9))):
        glide = 0.94 if k == 3 else 1.0
        mix(out, tone(note_freq(m), length, REEDY, attack=0.02, release=0.1, vibrato=0.004 if k == 3 else 0.0,
                      glide=glide), k * 0.38, 0.5)
    return lowpass(out, 2000.0)


def sfx_bird(n):
    def make(rng):
        out = []
        t = 0.0
        for _ in range(2 + n % 3):
            base = rng.uniform(2200.0, 3400.0)
            length = rng.uniform(0.05, 0.11)
            mix(out, tone(base, length, ((1, 1.0), (2, 0.1)), attack=0.005, release=0.02,
                          glide=rng.uniform(1.2, 1.6) if rng.random() < 0.6 else rng.uniform(0.6, 0.8)), t, 0.5)
            t += length + rng.uniform(0.02, 0.08)
        return out
    return make


FX_SOUNDS = {
    "sfxClick": sfx_click,
    "sfxClickGentle1": sfx_gentle(0), "sfxClickGentle2": sfx_gentle(1),
    "sfxClickGentle3": sfx_gentle(2), "sfxClickGentle4": sfx_gentle(3),
    "sfxClickButton1": sfx_button(0), "sfxClickButton2": sfx_button(1), "sfxClickButton3": sfx_button(2),
    "sfxClickRight": sfx_click_right,
    "sfxNotifyAlert1": sfx_alert((81, 76)), "sfxNotifyAlert2": sfx_alert((76, 81, 88)),
    "sfxNotifyNegative1": sfx_negative((62, 58)), "sfxNotifyNegative2": sfx_negative((64, 61, 57)),
    "sfxNotifyNegative3": sfx_negative((57, 53, 50), 0.45),
    "sfxNotifyMallet5": sfx_mallet5, "sfxNotifyWarm4": sfx_warm4, "sfxNotifyNote1": sfx_note1,
    "sfxError2": sfx_error(45, 2, 0.09), "sfxError4": sfx_error(43, 3, 0.07),
    "sfxError5": sfx_error(41, 2, 0.14), "sfxError8": sfx_error(47, 1, 0.16),
    "sfxCoin1": sfx_coin(0), "sfxCoin2": sfx_coin(1), "sfxCoin3": sfx_coin(2),
    "sfxAwardCoin": sfx_award_coin,
    "sfxSuccess2": sfx_success((72, 76, 79)), "sfxSuccess14": sfx_success((67, 72, 76, 79, 84), 0.1),
    "sfxEndMonth1": sfx_end_month((72, 67)), "sfxEndMonth2": sfx_end_month((76, 72, 67)),
    "sfxActionSignature": sfx_signature, "sfxBankrupt": sfx_bankrupt,
    "sfxBirdB1": sfx_bird(0), "sfxBirdB2": sfx_bird(1), "sfxBirdB3": sfx_bird(2), "sfxBirdB4": sfx_bird(3),
}

# ---------------------------------------------------------------------------
# Ambient loops (audio/fx/*.ogg), 20 seconds each

AMBIENT_SECONDS = 20.0


def swell(seconds, period, depth, rng):
    phase = rng.random() * TWO_PI
    return [1.0 - depth + depth * (0.5 + 0.5 * math.sin(TWO_PI * i / RATE / period + phase))
            for i in range(int(seconds * RATE))]


def amb_harbour(rng):
    length = AMBIENT_SECONDS
    waves = noise(length, rng)
    level = swell(length, 6.5, 0.7, rng)
    cutoff = [300.0 + 900.0 * l for l in level]
    out = [w * l * 0.5 for w, l in zip(lowpass(waves, cutoff), level)]
    # Water lapping at the quay posts.
    for k in range(int(length * 1.5)):
        mix(out, scaled(lowpass(noise(0.12, rng, decay=0.04, attack=0.01), 700.0), 0.35), rng.uniform(0, length - 0.3))
    # Gulls now and then, a rope creaking.
    for k in range(3):
        mix(out, scaled(sfx_bird(k + 4)(rng), 0.4), rng.uniform(1.0, length - 1.5))
    for k in range(2):
        mix(out, tone(140.0, 0.7, REEDY, attack=0.2, release=0.3, glide=1.15), rng.uniform(1.0, length - 1.0), 0.06)
    return fade_out(fade_in(out[:int(length * RATE)], 0.5), 0.5)


def amb_city(rng):
    length = AMBIENT_SECONDS
    murmur = bandpass(noise(length, rng), 250.0, 1400.0)
    level = swell(length, 4.0, 0.4, rng)
    out = [m * l * 0.6 for m, l in zip(murmur, level)]
    # Footsteps on the boardwalk planks.
    t = 0.3
    while t < length - 0.3:
        mix(out, tone(rng.uniform(150.0, 190.0), 0.08, ((1, 1.0), (2.3, 0.3)), attack=0.002, decay=0.02), t, 0.25)
        t += rng.uniform(0.35, 0.6)
    # A cart, a door, a distant bell.
    mix(out, bell(67, 2.5, 0.12), rng.uniform(3.0, 8.0))
    mix(out, scaled(lowpass(noise(1.5, rng, attack=0.3), 400.0), 0.3), rng.uniform(9.0, 15.0))
    return fade_out(fade_in(out[:int(length * RATE)], 0.5), 0.5)


def amb_marsh(rng):
    length = AMBIENT_SECONDS
    wind = noise(length, rng)
    level = swell(length, 8.0, 0.6, rng)
    reeds = [w * l * 0.35 for w, l in zip(bandpass(wind, 600.0, 2500.0), level)]
    out = reeds
    # Frogs croaking in short runs.
    t = rng.uniform(0.5, 2.0)
    while t < length - 1.0:
        pitch = rng.uniform(180.0, 260.0)
        for k in range(rng.randint(2, 5)):
            mix(out, tone(pitch, 0.07, REEDY, attack=0.005, decay=0.03), t + k * 0.11, 0.18)
        t += rng.uniform(1.5, 4.0)
    # Insects: a thin buzz coming and going.
    buzz = tone(4200.0, length, ((1, 1.0),), attack=2.0, release=2.0, vibrato=0.01)
    mix(out, [b * l for b, l in zip(buzz, swell(length, 5.0, 1.0, rng))], 0, 0.03)
    for k in range(2):
        mix(out, scaled(sfx_bird(k)(rng), 0.3), rng.uniform(2.0, length - 2.0))
    return fade_out(fade_in(out[:int(length * RATE)], 0.5), 0.5)


AMBIENT_SOUNDS = {"ambHarbour": amb_harbour, "ambCity": amb_city, "ambMarsh": amb_marsh}

# ---------------------------------------------------------------------------
# Songs (audio/music/*.mp3)

MAJOR = [0, 2, 4, 5, 7, 9, 11]
MINOR = [0, 2, 3, 5, 7, 8, 10]
DORIAN = [0, 2, 3, 5, 7, 9, 10]


class Song:
    """A short piece: bars of four beats over a looping chord progression."""

    def __init__(self, key, scale, bpm, progression, bars, lead="mallet", rhythm="pluck", drums=False,
                 melody_density=0.6, loopable=False, pad_gain=0.18, octave=0):
        self.key, self.scale, self.bpm = key, scale, bpm
        self.progression, self.bars = progression, bars
        self.lead, self.rhythm, self.drums = lead, rhythm, drums
        self.melody_density, self.loopable = melody_density, loopable
        self.pad_gain, self.octave = pad_gain, octave

    def degree(self, step, octave=0):
        steps = len(self.scale)
        return self.key + self.scale[step % steps] + 12 * (octave + step // steps)

    def chord(self, root_step):
        return [self.degree(root_step + k) for k in (0, 2, 4)]

    def render(self, rng):
        beat = 60.0 / self.bpm
        bar = 4 * beat
        length = self.bars * bar + (0.0 if self.loopable else 2.5)
        out = blank(length)
        motif = [rng.choice((0, 2, 4, 1, 3)) for _ in range(8)]
        for b in range(self.bars):
            root = self.progression[b % len(self.progression)]
            start = b * bar
            chord = self.chord(root)
            section = b * 4 // self.bars  # 0 intro, 1-2 body, 3 close
            mix(out, pad([m for m in chord], bar + 0.4), start, self.pad_gain)
            mix(out, bass(self.degree(root, -2), beat * 2), start)
            mix(out, bass(self.degree(root + (4 if b % 2 else 0), -2), beat * 2), start + 2 * beat, 0.8)
            if self.rhythm == "pluck" and section > 0 or self.loopable:
                for eighth in range(8):
                    m = chord[eighth % 3] + (12 if eighth % 4 == 3 else 0)
                    mix(out, pluck(note_freq(m), beat * 1.5, rng, 0.4), start + eighth * beat / 2, 0.22)
            elif self.rhythm == "bells" and section > 0:
                for q in range(4):
                    mix(out, bell(chord[q % 3] + 12, beat * 2, 0.12), start + q * beat)
            if self.drums and (section in (1, 2) or self.loopable):
                for q in range(4):
                    if q % 2 == 0:
                        mix(out, kick(), start + q * beat)
                    mix(out, hat(rng), start + q * beat + beat / 2)
                    mix(out, shaker(rng), start + q * beat + beat * 0.75)
            if section in (1, 2) or (self.loopable and b % 4 != 0):
                self.add_melody(out, rng, motif, start, beat, root, b)
        mixed = reverb(out, 0.22)
        if not self.loopable:
            fade_out(mixed, 2.5)
        return fade_in(mixed, 0.05)

    def add_melody(self, out, rng, motif, start, beat, root, bar_number):
        t = 0.0
        k = 0
        while t < 4 * beat - 1e-6:
            length = rng.choice((0.5, 1.0, 1.0, 1.5, 2.0)) * beat
            length = min(length, 4 * beat - t)
            if rng.random() < self.melody_density:
                step = root + motif[(k + bar_number) % len(motif)] + rng.choice((0, 0, 1, -1, 2))
                m = self.degree(step, 1 + self.octave)
                if self.lead == "mallet":
                    sound = mallet(m, length + 0.3, 0.3)
                elif self.lead == "bell":
                    sound = bell(m, length + 0.6, 0.25)
                else:
                    sound = scaled(tone(note_freq(m), length, WARM, attack=0.03, release=0.08, vibrato=0.003), 0.22)
                mix(out, sound, start + t)
            t += length
            k += 1


# Mood (record id's "mood"), then the songs: name -> Song.
SONGS = {
    "Boardwalk": Song(62, MAJOR, 112, [0, 4, 5, 3], 16, drums=True),
    "FerryRun": Song(57, MAJOR, 120, [0, 3, 4, 0], 16, lead="warm", drums=True),
    "LanternDance": Song(65, MAJOR, 126, [0, 5, 3, 4], 16, drums=True, melody_density=0.75),
    "SunnyQuay": Song(60, MAJOR, 104, [0, 3, 0, 4], 12, lead="bell", rhythm="bells"),
    "LowTide": Song(57, MINOR, 72, [0, 5, 3, 4], 8, lead="warm", rhythm="bells", melody_density=0.5),
    "GreyReeds": Song(52, DORIAN, 66, [0, 3, 0, 6], 8, lead="mallet", rhythm="none", melody_density=0.45),
    "FullNets": Song(60, MAJOR, 100, [0, 4, 3, 4], 12, lead="bell", drums=True),
    "HarbourBells": Song(67, MAJOR, 92, [0, 3, 4, 0], 12, lead="bell", rhythm="bells"),
    "MarketDay": Song(62, MAJOR, 118, [0, 3, 4, 4], 16, drums=True, melody_density=0.8),
    "NewCoat": Song(64, DORIAN, 108, [0, 3, 0, 4], 12, lead="warm", drums=True),
    "StillWater": Song(55, MAJOR, 64, [0, 3, 5, 4], 8, lead="bell", rhythm="none", melody_density=0.35,
                       pad_gain=0.22),
    "MarshDusk": Song(50, DORIAN, 70, [0, 6, 3, 0], 8, lead="warm", rhythm="bells", melody_density=0.4),
    "FirstLight": Song(60, MAJOR, 84, [0, 4, 5, 3], 12, lead="mallet", melody_density=0.55),
    "OpenSails": Song(67, MAJOR, 96, [0, 1, 3, 4], 12, lead="warm", drums=True),
    "QuillLoop": Song(62, DORIAN, 96, [0, 3], 8, drums=True, loopable=True),
    "DriftLoop": Song(57, MAJOR, 88, [0, 4, 3, 4], 8, lead="bell", loopable=True),
    # The main menu's title music.
    "Mirelight": Song(55, DORIAN, 76, [0, 3, 6, 4], 12, lead="bell", rhythm="bells", melody_density=0.45),
}


def seed_of(name):
    return sum((i + 1) * ord(c) for i, c in enumerate(name))


def main():
    if "--list" in sys.argv:
        for name in list(FX_SOUNDS) + list(AMBIENT_SOUNDS) + list(SONGS):
            print(name)
        return
    global FX, MUSIC
    if "--out" in sys.argv:
        base = sys.argv[sys.argv.index("--out") + 1]
        FX, MUSIC = os.path.join(base, "audio", "fx"), os.path.join(base, "audio", "music")
    os.makedirs(FX, exist_ok=True)
    os.makedirs(MUSIC, exist_ok=True)
    for name, make in FX_SOUNDS.items():
        # Clicks and blips stay plain PCM; the longer chimes are smaller as Vorbis.
        sound = make(random.Random(seed_of(name)))
        kind = "wav" if len(sound) < 0.5 * RATE else "ogg"
        write_sound(os.path.join(FX, name + "." + kind), sound, kind)
    for name, make in AMBIENT_SOUNDS.items():
        write_sound(os.path.join(FX, name + ".ogg"), make(random.Random(seed_of(name))), "ogg")
        print("ambient", name)
    for name, song in SONGS.items():
        write_sound(os.path.join(MUSIC, name + ".mp3"), song.render(random.Random(seed_of(name))), "mp3")
        print("song", name)


if __name__ == "__main__":
    main()
