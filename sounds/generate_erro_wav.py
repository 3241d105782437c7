#!/usr/bin/env python3
"""Writes Erro.wav, the station's error sound: two short descending tones,
16-bit mono PCM at 22050 Hz (about 17 KB)."""
import math
import os
import struct
import wave

RATE = 22050


def tone(frames, freq, seconds, amplitude=0.6):
    count = int(RATE * seconds)
    for i in range(count):
        envelope = min(1.0, i / 200, (count - i) / 200)  # no clicks at the edges
        sample = amplitude * envelope * math.sin(2 * math.pi * freq * i / RATE)
        frames.extend(struct.pack('<h', int(sample * 32767)))


def main():
    frames = bytearray()
    tone(frames, 880, 0.15)
    frames.extend(b'\0\0' * int(RATE * 0.05))
    tone(frames, 587, 0.2)
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'Erro.wav')
    with wave.open(path, 'wb') as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(bytes(frames))


if __name__ == '__main__':
    main()
