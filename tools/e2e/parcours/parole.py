"""The spoken instruction with the real speech engine: an addition board
(parole-reelle) opens with "Son" on and hands its instruction to the French
voice (speech-dispatcher with espeak-ng); the run checks that the engine
starts speaking and that the board's event loop never waits on it. The run's
own HOME and runtime folder make speech-dispatcher start afresh for it; the
bench ends it with the run. Skipped where the machine has no French voice."""
from pilote import banc

p = banc.programme("--attente", 60, executable="parole-reelle")
try:
    code = p.wait(90)
except Exception:
    banc.echec("parole-reelle ne s'arrête pas")
print(open(p.journal, errors="replace").read())
if code == 2:
    banc.passer("pas de voix française sur cette machine : la planche reste muette")
if code != 0:
    banc.echec("parole-reelle : code %d" % code)
print("la consigne est dite, la planche n'a jamais attendu")
