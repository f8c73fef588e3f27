"""python3 -m pilote NAME [--sortie FOLDER]: plays the run parcours/NAME.py
on a bench of its own (see pilote.banc). Exit code 0 when it passes, 1 when
an assertion fails, 77 when the machine cannot give what it needs."""

import argparse
import os
import pathlib
import runpy
import signal
import sys
import traceback

from pilote import banc


def main():
    arguments = argparse.ArgumentParser(prog="pilote")
    arguments.add_argument("nom", help="the run: parcours/NOM.py")
    arguments.add_argument("--banc", help="the bench's name, build/e2e/BANC (default NOM)")
    arguments.add_argument("--sortie", help="screenshots folder (default build/e2e/NOM/captures)")
    arguments.add_argument("--ecran", default="1280x1024", help="the screen's size, WxH")
    arguments.add_argument("--delai", type=float, default=float(os.environ.get("E2E_DELAI", 0)),
                           help="seconds before the run is stopped as failed")
    a, reste = arguments.parse_known_args()
    fichier = pathlib.Path(__file__).resolve().parents[1] / "parcours" / (a.nom + ".py")
    if not fichier.exists():
        print("pas de parcours %s" % fichier, file=sys.stderr)
        return 2

    def trop_long(*_):
        raise banc.Echec("le parcours dépasse %g s" % a.delai)

    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    code = 0
    try:
        # The time limit counts from the start: the bench's set-up is in it.
        if a.delai > 0:
            signal.signal(signal.SIGALRM, trop_long)
            signal.alarm(int(a.delai))
        banc.preparer(a.banc or a.nom, a.sortie, [int(v) for v in a.ecran.split("x")])
        print("%s : écran %s, dossier %s" % (a.banc or a.nom, os.environ["DISPLAY"], banc.travail()),
              flush=True)
        sys.argv = [str(fichier)] + reste
        runpy.run_path(str(fichier), run_name="__main__")
        print("%s : OK" % a.nom)
    except banc.Echec as e:
        code = 1
        print("ECHEC : %s" % e, file=sys.stderr)
        traceback.print_exc()
    except SystemExit as e:
        code = e.code if isinstance(e.code, int) else (0 if e.code is None else 1)
        if code not in (0, banc.SAUTE):
            print("ECHEC : le parcours s'est arrêté (code %s)" % e.code, file=sys.stderr)
    except Exception:
        code = 1
        traceback.print_exc()
    finally:
        signal.alarm(0)
        if code not in (0, banc.SAUTE) and "DISPLAY" in os.environ:
            try:
                from pilote import ui
                ui.photo("echec")
            except Exception:
                pass
            try:
                print(banc.journaux(), file=sys.stderr)
            except Exception:
                pass
        banc.finir()
    return code


sys.exit(main())
