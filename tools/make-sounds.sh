#!/usr/bin/env bash
# Makes the game's sound effects, its music loop and the table that names them:
#
#   data/sounds/<Name>.ogg               one clip per sound effect and per music track
#   data/audio/AudioAssistantData.json   which clips each sound and track plays
#
#   tools/make-sounds.sh [OUTPUT DATA DIR]     (default: the repository's data/)
#
# Every clip is synthesised by sox from the fixed recipes below: mono, 22050 Hz, Ogg Vorbis.
# sox runs in repeatable mode (-R: fixed noise seeds and Ogg stream serials), so the same sox
# version writes the same bytes on every run. The results are committed; run this again only
# after changing a recipe, and commit the new files with the change.
#
# Needs the Debian package `sox` (it brings libsox-fmt-base, which has the Ogg Vorbis writer).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
data="${1:-$root/data}"

if ! command -v sox >/dev/null 2>&1; then
  echo "make-sounds: sox not found; install the Debian package 'sox'" >&2
  exit 1
fi
if ! sox -h 2>/dev/null | grep -q '^AUDIO FILE FORMATS:.* vorbis'; then
  echo "make-sounds: this sox cannot write Ogg Vorbis; install the Debian package 'libsox-fmt-base'" >&2
  exit 1
fi

rate=22050
quality_sfx=2   # Vorbis quality (-1..10); effects are short, so their size is mostly the headers
quality_music=0

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

mkdir -p "$data/sounds" "$data/audio"

# sox with the settings every step shares: repeatable, quiet unless something goes wrong.
sx() { sox -R -V2 "$@"; }

# tone FILE LENGTH SYNTH-ARGS... [EFFECTS...]: a synthesised mono 32-bit float intermediate.
tone() {
  local file=$1 len=$2
  shift 2
  sx -r "$rate" -c 1 -n -b 32 -e floating-point "$work/$file" synth "$len" "$@"
}

# mixdown OUTPUT INPUT... : mixes intermediates (sox scales each input by 1/n).
mixdown() {
  local outfile=$1
  shift
  local args=()
  for f in "$@"; do args+=("$work/$f"); done
  sx -m "${args[@]}" "$work/$outfile"
}

# concat OUTPUT INPUT... : plays the intermediates one after the other.
concat() {
  local outfile=$1
  shift
  local args=()
  for f in "$@"; do args+=("$work/$f"); done
  sx "${args[@]}" "$work/$outfile"
}

# encode INTERMEDIATE NAME PEAK_DB QUALITY: normalises the peak and writes data/sounds/NAME.ogg.
written=0
encode() {
  sx -D "$work/$1" -r "$rate" -c 1 -C "$4" "$data/sounds/$2.ogg" gain -n "$3"
  written=$((written + 1))
}

# ---------------------------------------------------------------- sound effects

# UI_Touch: a short, soft click.
tone touch_a.wav 0.045 sine 1500 fade q 0.002 0.045 0.04
tone touch_b.wav 0.045 sine 2250 fade q 0.001 0.045 0.03
mixdown touch.wav touch_a.wav touch_b.wav
encode touch.wav UI_Touch -8 "$quality_sfx"

# BONK: the weapon hits: a falling thud with a burst of noise.
tone bonk_body.wav 0.2 sine 190/55 fade q 0.002 0.2 0.17
tone bonk_noise.wav 0.07 brownnoise gain -6 lowpass 1800 fade q 0.001 0.07 0.06
mixdown bonk.wav bonk_body.wav bonk_noise.wav
encode bonk.wav BONK -3 "$quality_sfx"

# ZOMBIE_HURT: a short low grunt.
tone zhurt_voice.wav 0.26 sawtooth 150/105 synth 0.26 sine amod 28 50 gain -8 lowpass 900 fade q 0.02 0.26 0.12
tone zhurt_noise.wav 0.09 pinknoise gain -6 lowpass 1200 fade q 0.002 0.09 0.08
mixdown zhurt.wav zhurt_voice.wav zhurt_noise.wav
encode zhurt.wav ZOMBIE_HURT -4 "$quality_sfx"

# ZOMBIE_DEATH: a long falling growl that dies away.
tone zdeath_voice.wav 0.75 sawtooth 190/60 synth 0.75 sine amod 18 60 gain -8 lowpass 800 fade q 0.02 0.75 0.45
tone zdeath_noise.wav 0.75 brownnoise gain -6 lowpass 500 fade q 0.05 0.75 0.6
mixdown zdeath.wav zdeath_voice.wav zdeath_noise.wav
encode zdeath.wav ZOMBIE_DEATH -3 "$quality_sfx"

# PLAYER_HURT: a quick dull "oof".
tone phurt_body.wav 0.18 triangle 330/170 gain -6 lowpass 1500 fade q 0.005 0.18 0.14
tone phurt_noise.wav 0.05 whitenoise gain -6 bandpass 900 400 fade q 0.001 0.05 0.045
mixdown phurt.wav phurt_body.wav phurt_noise.wav
encode phurt.wav PLAYER_HURT -4 "$quality_sfx"

# PLAYER_DIE: three falling notes (G4 E4 C4) and a low tail.
tone pdie_1.wav 0.22 triangle %-2 fade q 0.005 0.22 0.1
tone pdie_2.wav 0.22 triangle %-5 fade q 0.005 0.22 0.1
tone pdie_3.wav 0.6 triangle %-9/%-14 tremolo 7 40 fade q 0.005 0.6 0.45
concat pdie.wav pdie_1.wav pdie_2.wav pdie_3.wav
encode pdie.wav PLAYER_DIE -4 "$quality_sfx"

# BRICK_SOLO: the backpack picks something up: a rising blip.
tone brick_a.wav 0.09 square 880/1320 gain -8 lowpass 3500 fade q 0.002 0.09 0.06
tone brick_b.wav 0.09 sine 1760/2640 fade q 0.002 0.09 0.06
mixdown brick.wav brick_a.wav brick_b.wav
encode brick.wav BRICK_SOLO -7 "$quality_sfx"

# BRICK_FLY: the backpack is banked: a whoosh under a bright rising arpeggio (C6 E6 G6 C7).
tone fly_n1.wav 0.075 sine %15 fade q 0.003 0.075 0.05
tone fly_n2.wav 0.075 sine %19 fade q 0.003 0.075 0.05
tone fly_n3.wav 0.075 sine %22 fade q 0.003 0.075 0.05
tone fly_n4.wav 0.2 sine %27 fade q 0.003 0.2 0.17
concat fly_arp.wav fly_n1.wav fly_n2.wav fly_n3.wav fly_n4.wav
tone fly_whoosh.wav 0.425 pinknoise gain -6 sinc 600-3000 fade q 0.15 0.425 0.25
mixdown fly.wav fly_arp.wav fly_whoosh.wav
encode fly.wav BRICK_FLY -5 "$quality_sfx"

# ---------------------------------------------------------------- music: Game_Play
# Eight bars of 4/4 at 84 beats a minute (504000 samples, 22.857 s), chords C Am F G C Am Dm G,
# each bar a soft sine pad, a triangle bass and a sine arpeggio in eighths. Every note lies
# inside its bar and every length is a whole number of samples, so the loop wraps seamlessly.
eighth=7875   # samples: 60 / 84 / 2 s at 22050 Hz
bar=$((eighth * 8))

# Chord roots in semitones from A4 (C3 = -21) and their third (4 major, 3 minor).
roots=(-21 -24 -28 -26 -21 -24 -19 -26)
thirds=(4 3 4 4 4 3 3 4)
# Arpeggio steps (chord degrees: 0 root, 1 third, 2 fifth, 3 octave); the second half climbs.
arp_calm=(0 2 3 2 1 2 3 2)
arp_climb=(0 1 2 3 4 3 2 1)

pad_bars=()
bass_notes=()
arp_notes=()
for i in "${!roots[@]}"; do
  r=${roots[$i]}
  t=${thirds[$i]}
  degree=(0 "$t" 7 12 $((12 + t)))

  # Pad: the triad an octave above the bass, slowly swelling.
  p0=$((r + 12)); p1=$((r + 12 + t)); p2=$((r + 19))
  tone "pad$i.wav" "${bar}s" sine "%$p0" synth "${bar}s" sine mix "%$p1" synth "${bar}s" sine mix "%$p2" \
    gain -12 tremolo 0.5 20 fade h 2000s "${bar}s" 3000s
  pad_bars+=("pad$i.wav")

  # Bass: root for three eighths, fifth for one, root for two, fifth an octave down for two.
  b=0
  for step in "0 3" "7 1" "0 2" "-5 2"; do
    # shellcheck disable=SC2086  # "semitones eighths" splits into two numbers
    set -- $step
    len=$(($2 * eighth))
    tone "bass${i}_$b.wav" "${len}s" triangle "%$((r + $1))" gain -3 lowpass 900 fade q 40s "${len}s" $((len * 4 / 5))s
    bass_notes+=("bass${i}_$b.wav")
    b=$((b + 1))
  done

  # Arpeggio: two octaves above the bass, one note each eighth, a bell-like decay.
  if [ "$i" -lt 4 ]; then steps=("${arp_calm[@]}"); else steps=("${arp_climb[@]}"); fi
  for s in "${!steps[@]}"; do
    n=$((r + 24 + ${degree[${steps[$s]}]}))
    tone "arp${i}_$s.wav" "${eighth}s" sine "%$n" fade q 30s "${eighth}s" 7000s
    arp_notes+=("arp${i}_$s.wav")
  done
done

concat pad.wav "${pad_bars[@]}"
concat bass.wav "${bass_notes[@]}"
concat arp.wav "${arp_notes[@]}"
sx -m -v 0.9 "$work/pad.wav" -v 0.5 "$work/bass.wav" -v 0.3 "$work/arp.wav" "$work/music.wav"
encode music.wav Game_Play -4 "$quality_music"

# ---------------------------------------------------------------- the sound table
# Paths are relative to the data folder. The game's audio player looks sounds up by name.
cat >"$data/audio/AudioAssistantData.json" <<'JSON'
{
  "type": "AudioAssistantData",
  "tracks": [
    {"name": "Game_Play", "track": "sounds/Game_Play.ogg"}
  ],
  "sounds": [
    {"name": "UI_Touch", "clips": ["sounds/UI_Touch.ogg"]},
    {"name": "BONK", "clips": ["sounds/BONK.ogg"]},
    {"name": "ZOMBIE_DEATH", "clips": ["sounds/ZOMBIE_DEATH.ogg"]},
    {"name": "ZOMBIE_HURT", "clips": ["sounds/ZOMBIE_HURT.ogg"]},
    {"name": "PLAYER_DIE", "clips": ["sounds/PLAYER_DIE.ogg"]},
    {"name": "PLAYER_HURT", "clips": ["sounds/PLAYER_HURT.ogg"]},
    {"name": "BRICK_SOLO", "clips": ["sounds/BRICK_SOLO.ogg"]},
    {"name": "BRICK_FLY", "clips": ["sounds/BRICK_FLY.ogg"]}
  ]
}
JSON

echo "make-sounds: wrote $written clips to $data/sounds and $data/audio/AudioAssistantData.json"
