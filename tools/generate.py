#!/usr/bin/env python3
"""Runs one content job (see model.jobs) and writes its files into the resource root.

    generate.py --job NAME --out RESOURCE_DIR
"""
import argparse
import os
import sys

import model


def run(job, out):
    kind, _, arg = job.partition(":")
    if kind in ("balloons", "letters", "numbers", "shapes", "pictures"):
        import art_balloons
        if kind == "pictures":
            art_balloons.make_pictures(out, arg)
        elif kind == "letters" and arg:
            art_balloons.make_letters(out, arg)
        else:
            getattr(art_balloons, "make_" + kind)(out)
    elif kind == "scene":
        import art_scene
        art_scene.make(out)
    elif kind == "titles":
        import art_titles
        art_titles.make(out, arg)
    elif kind == "voice":
        import voices
        language, group = arg.split(":")
        voices.make(out, language, group)
    elif kind == "sound":
        import sounds
        sounds.make(out, arg)
    elif kind == "music":
        import music
        music.make(out)
    elif kind == "crosspromo":
        import art_crosspromo
        art_crosspromo.make(out)
    elif kind == "records":
        import records
        records.make(out)
    else:
        raise SystemExit("unknown content job %r" % job)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--job", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    known = {j.name: j for j in model.jobs()}
    if args.job not in known:
        raise SystemExit("unknown content job %r" % args.job)
    run(args.job, args.out)
    missing = [p for p in known[args.job].outputs if not os.path.isfile(os.path.join(args.out, p))]
    if missing:
        sys.exit("content job %s did not write: %s" % (args.job, ", ".join(missing[:5])))


if __name__ == "__main__":
    main()
