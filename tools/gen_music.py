#!/usr/bin/env python3
"""Writes the catalogue of the car radio's music and sounds, assets/music.json: the seven MP3
channels' tracks (songs the game composes while they play, two or three per genre, one to three
minutes each), the tuning noise and the landing thumps.

Channel order as on the radio: DNB, Rock, Electro, BPAN (brass band), Metal, Trance, HIT (pop).
"""
import pathlib

from scenejson import write_json

ROOT = pathlib.Path(__file__).resolve().parent.parent
OUT = ROOT / "assets" / "music.json"

# Genre, playlist field of the music player, and the tracks' lengths in seconds.
CHANNELS = [
    ("dnb", "calmMusics", [150, 105]),
    ("rock", "enemyMusics", [135, 170, 95]),
    ("electro", "batleMusics1", [160, 120]),
    ("brass", "batleMusics", [90, 140]),
    ("metal", "batleMusics2", [125, 175, 80]),
    ("trance", "batleMusics3", [180, 150]),
    ("pop", "batleMusics4", [115, 140, 165]),
]

LANDINGS = ["LAND_1", "LAND_2", "LAND_3"]


def track_name(genre, n):
    return "%s_%d" % (genre.upper(), n)


def playlists():
    """Playlist field -> the names of its tracks."""
    return {field: [track_name(genre, n) for n in range(1, len(lengths) + 1)]
            for genre, field, lengths in CHANNELS}


def catalogue():
    clips = {}
    for c, (genre, _, lengths) in enumerate(CHANNELS):
        for n, length in enumerate(lengths, 1):
            clips[track_name(genre, n)] = {"synth": "song", "genre": genre, "length": length,
                                           "seed": 10 * c + n, "volume": 0.9}
    clips["NOISE"] = {"synth": "noise", "length": 0.45, "frequency": 2500, "decay": 0.45, "volume": 0.5}
    for i, name in enumerate(LANDINGS):
        clips[name] = {"synth": "noise", "length": 0.3, "frequency": 90 + 25 * i, "decay": 0.28, "seed": i}
    return {"clips": clips}


def main():
    write_json(OUT, catalogue())


if __name__ == "__main__":
    main()
