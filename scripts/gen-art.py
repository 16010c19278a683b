#!/usr/bin/python3
"""Draws all of the game's pictures into art/ (see art/README.md).

Needs Debian's python3-pil (apt-get install python3-pil); the pictures are
committed, so neither the build nor CI runs this. Every run gives the same
bytes. The city pictures follow the city description in
scripts/gen-city-layers.py; run that first when the city changes.

Run from anywhere:  /usr/bin/python3 scripts/gen-art.py [--preview FILE]
  --preview FILE   also writes the whole map with its edges laid out as the
                   game lays them out (for looking at; not part of the art)
"""
import argparse
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from art import actions, charpanels, chars, citymap, devtools, firmpanel, frontmenu, hud, hudwindows, infobox, interface, lifepopups, markets, menu, moneypanels, needs, newgame, paction, pastimes, policy, searchpanels, sitepanel, sprites, trades, wares  # noqa: E402
from art.common import ROOT  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--preview", help="write a preview of the whole map to this file")
    args = parser.parse_args()
    written = []
    written += citymap.generate(args.preview)
    written += sprites.generate()
    written += actions.generate()
    written += chars.generate()
    written += menu.generate()
    written += frontmenu.generate()
    written += interface.generate()
    written += hud.generate()
    written += hudwindows.generate()
    written += policy.generate()
    written += infobox.generate()
    written += moneypanels.generate()
    written += markets.generate()
    written += devtools.generate()
    written += charpanels.generate()
    written += firmpanel.generate()
    written += sitepanel.generate()
    written += paction.generate()
    written += searchpanels.generate()
    written += lifepopups.generate()
    written += newgame.generate()
    written += needs.generate()
    written += wares.generate()
    written += trades.generate()
    written += pastimes.generate()
    for path in written:
        print("wrote", os.path.relpath(path, ROOT))


if __name__ == "__main__":
    main()
