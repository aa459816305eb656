"""Short sounds: tones written as WAV (16-bit mono) or MP3 through the lame encoder (the Debian package
lame), so their lengths are real when the audio engine decodes them."""
import io
import math
import os
import re
import shutil
import struct
import subprocess
import tempfile
import wave
import zlib

RATE = 22050


def tone(seconds, frequency, amplitude=8000, rate=RATE, glide=0.0):
    """Samples of a sine tone with short fades at both ends; glide moves the pitch by that many Hz."""
    count = int(round(seconds * rate))
    fade = max(1, int(rate * 0.01))
    samples, phase = [], 0.0
    for i in range(count):
        phase += 2 * math.pi * (frequency + glide * i / max(1, count)) / rate
        envelope = min(1.0, i / fade, (count - 1 - i) / fade)
        samples.append(int(amplitude * envelope * math.sin(phase)))
    return samples


def named_tone(name):
    """A tone of its own for a file name: a length of 0.2 to 0.6 s and a gliding pitch, both from the name."""
    seed = zlib.crc32(name.encode())
    seconds = 0.2 + (seed % 5) * 0.1
    frequency = 440 + (seed >> 8) % 600
    return tone(seconds, frequency, glide=frequency * 0.25)


def sound_table_files(group):
    """The files of the sound table's rows of a group ("Common", "Cloth"), in row order without repeats, as
    config/SoundTemplate.cpp lists them (a row's files are separated by ":")."""
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    with open(os.path.join(root, "config", "SoundTemplate.cpp"), encoding="utf-8") as f:
        table = f.read()
    files = []
    for names in re.findall(r'\{"' + re.escape(group) + r':\d+", "([^"]+)"', table):
        for name in names.split(":"):
            if name not in files:
                files.append(name)
    return files


def wav_bytes(samples, rate=RATE):
    buffer = io.BytesIO()
    with wave.open(buffer, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(rate)
        out.writeframes(struct.pack(f"<{len(samples)}h", *samples))
    return buffer.getvalue()


def write_wav(path, samples, rate=RATE):
    with open(path, "wb") as f:
        f.write(wav_bytes(samples, rate))


def write_mp3(path, samples, rate=RATE, bitrate=32):
    """Encodes with lame at a constant bit rate; its info frame lets the decoder drop the encoder's padding."""
    lame = shutil.which("lame")
    if not lame:
        raise SystemExit("writing MP3 needs the lame encoder: apt-get install lame")
    with tempfile.TemporaryDirectory() as folder:
        source = os.path.join(folder, "sound.wav")
        write_wav(source, samples, rate)
        subprocess.run([lame, "--quiet", "-m", "m", "-b", str(bitrate), "--cbr", "--noreplaygain", source,
                        os.fspath(path)], check=True)
