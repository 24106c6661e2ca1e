#!/usr/bin/env bash
# Pairs the player's music against FluidSynth's own work, in the same run,
# RUNS times (default 3), medians at the end:
# - the game thread's longest stall from the first MIDI request to the
#   first samples, and the process's CPU time for that first MIDI
#   (BM_MusicStartStall), against FluidSynth alone doing the same steps on
#   one thread (BM_FluidSynthAloneToFirstSample);
# - the CPU time while the MIDI file plays for 30 s (BM_MidiPlayingCpu),
#   against `fluidsynth -F` rendering the same file with the same soundfont
#   into a wave file (CPU time of the child, getrusage).
#
#   bench/music_cpu_pair.sh [MUSIC_START_BENCH]
#
# MUSIC_START_BENCH defaults to the Release build of scripts/bench.sh
# (build/bench/bench/music_start_bench). The MIDI file is VARNELO_BENCH_MIDI,
# else the benchmark's generated 30 s tune; the soundfont VARNELO_SOUNDFONT,
# else the player's default (FluidR3, else TimGM6mb).
set -euo pipefail
cd "$(dirname "$0")/.."
bench=${1:-build/bench/bench/music_start_bench}
runs=${RUNS:-3}
bash scripts/setup.sh play bench
[[ -x $bench ]] || { echo "music_cpu_pair: no $bench (scripts/bench.sh builds it)" >&2; exit 2; }
command -v fluidsynth >/dev/null || { echo "music_cpu_pair: no fluidsynth program" >&2; exit 2; }
if [[ -z ${VARNELO_SOUNDFONT:-} ]]; then
  for font in /usr/share/sounds/sf2/FluidR3_GM.sf2 /usr/share/sounds/sf2/TimGM6mb.sf2; do
    [[ -r $font ]] && { export VARNELO_SOUNDFONT=$font; break; }
  done
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
midi=${VARNELO_BENCH_MIDI:-$work/tune.mid}
export VARNELO_BENCH_MIDI_OUT=$midi SDL_AUDIODRIVER=dummy

python3 - "$bench" "$midi" "$VARNELO_SOUNDFONT" "$work" "$runs" <<'PY'
import json, resource, statistics, subprocess, sys
bench, midi, font, work, runs = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4], int(sys.argv[5])
rows = []
for run in range(runs):
    out = subprocess.run([bench, '--benchmark_format=json'], check=True, capture_output=True, text=True).stdout
    found = {b['name'].split('/')[0]: b for b in json.loads(out)['benchmarks']}
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    subprocess.run(['fluidsynth', '-q', '-n', '-i', '-r', '44100', '-F', f'{work}/out.wav', font, midi], check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    render = 1000 * (after.ru_utime - before.ru_utime + after.ru_stime - before.ru_stime)
    start, alone, playing = found['BM_MusicStartStall'], found['BM_FluidSynthAloneToFirstSample'], found['BM_MidiPlayingCpu']
    row = dict(stall=start['longest_stall_ms'], first=start['first_sample_ms'], start_cpu=start['cpu_ms'],
               alone_cpu=alone['cpu_ms'], play_cpu=playing['cpu_ms'], render_cpu=render,
               threads=playing['threads'])
    row['start_ratio'] = row['start_cpu'] / row['alone_cpu']
    row['play_ratio'] = row['play_cpu'] / row['render_cpu']
    rows.append(row)
    print(f"run {run + 1}: stall {row['stall']:.2f} ms, first samples {row['first']:.0f} ms; "
          f"first MIDI CPU {row['start_cpu']:.0f} ms vs FluidSynth alone {row['alone_cpu']:.0f} ms "
          f"({row['start_ratio']:.2f}x); 30 s playing {row['play_cpu']:.0f} ms CPU vs fluidsynth -F "
          f"{row['render_cpu']:.0f} ms ({row['play_ratio']:.2f}x); {row['threads']:.0f} threads")
med = {k: statistics.median(r[k] for r in rows) for k in rows[0]}
print(f"median of {runs}: stall {med['stall']:.2f} ms, first samples {med['first']:.0f} ms, "
      f"first MIDI {med['start_ratio']:.2f}x FluidSynth alone, playing {med['play_ratio']:.2f}x fluidsynth -F")
PY
