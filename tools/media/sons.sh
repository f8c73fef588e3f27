#!/usr/bin/env bash
# Makes the spoken messages (bonjour.mp3, bravo.mp3, cgagne.mp3, incorrect.mp3)
# with espeak-ng's French voice, slowed down for young pupils, and the two effects
# (son1.wav, son2.wav, see effets.py).
# Needs: espeak-ng, sox, lame, python3 (Debian packages of the same names).
# Usage: sons.sh [output folder] (default: resources/medias)
set -euo pipefail
ici="$(cd "$(dirname "$0")" && pwd)"
sortie="${1:-$ici/../../resources/medias}"
mkdir -p "$sortie"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

parle() { # name, text
  # -s 110 words a minute (the default is 175), a slightly higher pitch, clear gaps
  espeak-ng -v fr -s 110 -p 62 -a 160 -g 2 -w "$tmp/$1.wav" "$2"
  # MPEG-1 needs 32, 44.1 or 48 kHz; short silences at both ends, peak at -1 dBFS
  sox "$tmp/$1.wav" "$tmp/$1-44.wav" silence 1 0.01 0.5% reverse silence 1 0.01 0.5% reverse \
    pad 0.05 0.15 rate -v 44100 highpass 80 gain -n -1
  lame --quiet -V 5 --noreplaygain -m m "$tmp/$1-44.wav" "$sortie/$1.mp3"
  echo "$sortie/$1.mp3"
}

parle bonjour "Bonjour !"
parle bravo "Bravo !"
parle cgagne "C'est gagné !"
parle incorrect "Incorrect !"
/usr/bin/python3 "$ici/effets.py" "$sortie"
