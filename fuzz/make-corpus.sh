#!/usr/bin/env bash
# Writes the seed corpora under fuzz/corpus/<target>/: small valid inputs of
# each format, made here or from the demo game, a few files each. The
# libFuzzer runs (scripts/fuzz.sh) start from them and the test build
# replays them. Usage: fuzz/make-corpus.sh VRTOOL [MAKE_MOVIE_SEEDS]
#   e.g. fuzz/make-corpus.sh build/asan/tools/vrtool/vrtool
# (the movie seed writer defaults to the one of the same build).
set -euo pipefail
vrtool=$(realpath "${1:?usage: fuzz/make-corpus.sh VRTOOL [MAKE_MOVIE_SEEDS]}")
movies=$(realpath "${2:-$(dirname "$vrtool")/../../fuzz/make_movie_seeds}")
cd "$(dirname "$0")"
out=corpus
demo=../games/demo
rm -rf "$out"
mkdir -p "$out"

# Scripts: the demo's own, and short ones with Shift_JIS text and every
# line ending.
for t in fuzz_script fuzz_lint fuzz_txt; do
  mkdir -p "$out/$t"
  cp "$demo/script/opn.txt" "$out/$t/demo-opn.txt"
  cp "$demo/script/eve.txt" "$out/$t/demo-eve.txt"
done
printf '**sec1-1\r\n++set f1 = 5\r\n++if f1 == 5\r\n\x82\xa0\x82\xa2\r\n++endif\r\n>>\r\n**sec1-2 ;note\nx\ry\r\n' \
  > "$out/fuzz_txt/endings.txt"
cp "$out/fuzz_txt/endings.txt" "$out/fuzz_script/flags.txt"
# Names that climb out of the game folder, one to a file that is there on
# most machines: each is refused as missing.
printf '<<ldset ..\\..\\..\\..\\..\\..\\..\\..\\etc\\X11\\rgb.txt\n<<back ..\\..\\outside\n--se ..\\..\\..\\x\n>>\n' \
  > "$out/fuzz_script/names-outside.txt"

python3 - "$out" "$demo" <<'PY'
import gzip, io, os, struct, sys, wave, zlib

out, demo = sys.argv[1], sys.argv[2]

def put(target, name, data):
    os.makedirs(os.path.join(out, target), exist_ok=True)
    with open(os.path.join(out, target, name), 'wb') as f:
        f.write(data)

def le(*values):
    return struct.pack('<%di' % len(values), *values)

# BIN and GCS containers.
lines = [b'**sec1-1', b'++set f1 = 5', b'\x82\xa0', b'', b'>>']
bin_bytes = le(len(lines)) + b''.join(le(len(l)) + l for l in lines)
put('fuzz_bin', 'script.bin', bin_bytes)
put('fuzz_bin', 'empty.bin', le(0))
put('fuzz_gcs', 'script.gcs', gzip.compress(bin_bytes, 6))
put('fuzz_gcs', 'empty.gcs', gzip.compress(le(0), 6))
# A few bytes whose trailer claims 200 MiB: the first buffer must not believe it.
put('fuzz_gcs', 'trailer-claims-200mib.gcs', gzip.compress(b'**start\r\n', 6, mtime=0)[:-4] + le(200 << 20))

# SYSCFG: the demo's, and one with text attribute lines.
put('fuzz_syscfg', 'demo.txt', open(os.path.join(demo, 'SYSCFG.TXT'), 'rb').read())
put('fuzz_syscfg', 'charset.txt',
    b'AppName=Orvendal\r\nDataIndex=SAVE.IDX\r\nCharSet=\x82l\x82r \x83S\x83V\x83b\x83N,16,1,0,2,3,10,20\r\n'
    b'CharSet\t;;,,\r\nCharSet=Sans,400,0,1,99,-1\r\n')

# Save index, save file, SYSDAT.DAT and a save's journal of the game "Fuzz".
def header(app=b'Fuzz'):
    return b'VRNELO100'.ljust(65, b'\0') + app.ljust(65, b'\0')
def record(slot, caption=b'', tag=b'', script=b'', name=b''):
    if slot < 0:
        return le(-1) + bytes(936)
    return (le(slot, 2001, 3, 5, 9, 7, 30) + caption.ljust(260, b'\0') + tag.ljust(65, b'\0') +
            bytes(65) + script.ljust(260, b'\0') + name.ljust(260, b'\0') + bytes(2))
index = header() + b''.join(record(i, b'Chapter2', b'sec2-1', b'story2.txt', b'Fuzz3') if i == 3 else record(-1)
                            for i in range(10))
put('fuzz_savedata', 'index', index)
put('fuzz_savedata', 'savefile', header() + le(1, 0, 12, 40) + le(*range(10000)))
put('fuzz_savedata', 'sysdat', header() + le(*([7] * 10000)))
put('fuzz_savedata', 'journal', b'VRNELO-COMMIT 1\n.VRDIDX.a1B2c3\0VRDIDX\0.Fuzz3.q0W9e8\0Fuzz3\0')

# Registry file of the current user.
put('fuzz_registry', 'values.ini',
    b'[Software]\nFuzz\\Game\\FirstRun=dword:0000000a\nFuzz\\Game\\Left=dword:ffffffff\n'
    b'Fuzz\\Game\\SoundFont=sz:/usr/share/sounds/sf2/a.sf2\nFuzz\\Game\\%40=sz:default\n')
put('fuzz_registry', 'escaped.ini', b'[Software]\nfuzz\\game\\VoiceMode="dword:2"\nFuzz\\Game\\ScriptPath=sz:C:%5Cgame\n')

# Sprite sets naming the two pictures the target provides.
put('fuzz_spriteset', 'set.txt', b'0 0 a.bmp\r\n320 240 b.png\r\n12x 5 a.bmp\r\n\r\n9 9 b.png\r\n')
put('fuzz_spriteset', 'missing.txt', b'0,0,none.bmp\r\n1 2\r\n')

# A short WAV and a one-note MIDI file.
buf = io.BytesIO()
w = wave.open(buf, 'wb')
w.setnchannels(1); w.setsampwidth(2); w.setframerate(22050)
w.writeframes(b''.join(struct.pack('<h', (i * 600) % 20000 - 10000) for i in range(800)))
w.close()
put('fuzz_audio', 'tone.wav', buf.getvalue())
track = bytes([0x00, 0xC0, 0x00, 0x00, 0x90, 0x3C, 0x64, 0x60, 0x80, 0x3C, 0x00, 0x00, 0xFF, 0x2F, 0x00])
# 200 samples at 1 a second: the device would get 200 s of sound from them.
put('fuzz_audio', 'rate-1-hz.wav', b'RIFF' + le(436) + b'WAVEfmt ' + le(16) + struct.pack('<HHIIHH', 1, 1, 1, 2, 2, 16)
    + b'data' + le(400) + bytes(400))
put('fuzz_audio', 'note.mid', b'MThd' + struct.pack('>IHHH', 6, 0, 1, 96) + b'MTrk' + struct.pack('>I', len(track)) + track)

# Pictures: a 24-bit BMP and a PNG.
def bmp(width, height):
    row = (width * 3 + 3) & ~3
    pixels = b''.join(bytes((x * 40 % 256, y * 60 % 256, 128) * 1)[:3] for y in range(height) for x in range(width))
    rows = b''.join(pixels[y * width * 3:(y + 1) * width * 3].ljust(row, b'\0') for y in range(height))
    info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
    return b'BM' + struct.pack('<IHHI', 14 + 40 + len(rows), 0, 0, 54) + info + rows
def png(width, height):
    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))
    raw = b''.join(b'\0' + bytes((x * 50 % 256, y * 70 % 256, 200)) * 1 for y in range(height) for x in range(1))
    raw = b''.join(b'\0' + b''.join(bytes((x * 50 % 256, y * 70 % 256, 200)) for x in range(width)) for y in range(height))
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 2, 0, 0, 0)) +
            chunk(b'IDAT', zlib.compress(raw)) + chunk(b'IEND', b''))
put('fuzz_bmp', 'small.bmp', bmp(5, 3))
put('fuzz_png', 'small.png', png(5, 3))
put('fuzz_thumbnail', 'thumbnail.png', png(160, 120))
put('fuzz_spriteset', 'only-bmp.txt', b'0 0 a.bmp\r\n')
PY

# GGF and GEF pictures, made by vrtool from the BMP seed.
mkdir -p "$out/fuzz_ggf" "$out/fuzz_gef"
"$vrtool" image "$out/fuzz_bmp/small.bmp" "$out/fuzz_ggf/small.ggf" >/dev/null
"$vrtool" image "$out/fuzz_bmp/small.bmp" "$out/fuzz_gef/small.gef" >/dev/null
"$vrtool" image "$out/fuzz_bmp/small.bmp" "$out/fuzz_gef/small-png.gef" --gef-png >/dev/null
# The readers of the player's own files and of the tools' inputs, seeded
# from the corpora above and a few lines each.
mkdir -p "$out"/{fuzz_wave_length,fuzz_virtual_audio,fuzz_registry_roundtrip,fuzz_vrtool_pack,fuzz_vrtool_info}
cp "$out/fuzz_audio/tone.wav" "$out/fuzz_audio/rate-1-hz.wav" "$out/fuzz_wave_length/"
cp "$out/fuzz_audio/note.mid" "$out/fuzz_audio/tone.wav" "$out/fuzz_virtual_audio/"
cp "$out/fuzz_registry/"*.ini "$out/fuzz_registry_roundtrip/"
cp "$out/fuzz_gcs/script.gcs" "$out/fuzz_bin/script.bin" "$out/fuzz_txt/endings.txt" "$out/fuzz_vrtool_pack/"
cp "$out/fuzz_syscfg/demo.txt" "$out/fuzz_vrtool_info/"
mkdir -p "$out"/{fuzz_read_marks,fuzz_mounts,fuzz_instance_lock,fuzz_wendrup}
printf 'opn.txt\t3\nopn.txt\t12\neve.txt\t1\n' > "$out/fuzz_read_marks/marks.txt"
printf '/dev/sr0 /media/cdrom0 iso9660 ro,nosuid 0 0\n/dev/sda1 / ext4 rw 0 0\n/dev/loop0 /mnt/disc\\040one udf ro 0 0\n' \
  > "$out/fuzz_mounts/mounts.txt"
printf '12345\nVarnelo\nhost\n' > "$out/fuzz_instance_lock/other-host.lock"
printf '/tmp\nSETUP.EXE\nreadme.txt\nREADME.TXT\n' > "$out/fuzz_wendrup/listing.txt"

# Language server sessions: framed messages on the fuzz target's own game.
python3 fuzz/make-lsp-seeds.py "$out/fuzz_lsp"
# Movies: tiny AVI files of each picture and sound format the demo encodes.
"$movies" "$out/fuzz_movie"
for t in "$out"/*; do echo "$(basename "$t"): $(ls "$t" | wc -l) files"; done
