#!/usr/bin/env python3
"""Peak memory of vrtool lsp while an editor works on a 1 MB script: the
server is driven over its standard input and output (initialize, open the
script, three changes each waited for until its diagnostics arrive,
shutdown, exit), and its peak resident size is set against the same session
on a game of one line. Usage: bench/lsp_memory.py VRTOOL"""
import json
import os
import resource
import subprocess
import sys
import tempfile

TEXT = '灯台守は、夜のうちに通り過ぎてゆく船を、一隻ずつ数えていた。「表示」の能力もソ連も。'


def script(target_bytes):
    parts, size, i = [], 0, 0
    while size < target_bytes:
        kind = i % 4
        if kind == 0:
            s = f'**s{i}\n++set f{i % 9000} = f1 + 1\n++if f1 == 2\n{TEXT}\n++endif\n>>\n'
        elif kind == 1:
            s = f'**s{i}\n<<select 左 右\n>>s{i + 1}\n>>s{i + 2}\n'
        elif kind == 2:
            s = f'**s{i}\n--stop\n++jump s{i + 1}\n'
        else:
            s = f'**s{i}\n{TEXT}\n>>\n'
        parts.append(s)
        size += len(s.encode('cp932'))
        i += 1
    return ''.join(parts) + '**end\n++end\n'


def session(vrtool, text):
    with tempfile.TemporaryDirectory() as game:
        os.makedirs(os.path.join(game, 'script'))
        with open(os.path.join(game, 'SYSCFG.TXT'), 'w') as f:
            f.write('ScriptPath=\\script\r\nStartUpFile=big\r\nStartUpTag=s0\r\n')
        path = os.path.join(game, 'script', 'big.txt')
        with open(path, 'wb') as f:
            f.write(text.encode('cp932'))
        uri = 'file://' + path
        before = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss
        server = subprocess.Popen([vrtool, 'lsp'], stdin=subprocess.PIPE, stdout=subprocess.PIPE)

        def send(message):
            body = json.dumps(message, ensure_ascii=False).encode()  # as editors send it
            server.stdin.write(b'Content-Length: %d\r\n\r\n' % len(body) + body)
            server.stdin.flush()

        def wait_for_diagnostics():
            while True:
                header = b''
                while not header.endswith(b'\r\n\r\n'):
                    header += server.stdout.read(1)
                body = json.loads(server.stdout.read(int(header.split(b':')[1].split(b'\r')[0])))
                if body.get('method') == 'textDocument/publishDiagnostics' and body['params']['uri'] == uri:
                    return

        send({'jsonrpc': '2.0', 'id': 1, 'method': 'initialize', 'params': {}})
        send({'jsonrpc': '2.0', 'method': 'textDocument/didOpen',
              'params': {'textDocument': {'uri': uri, 'version': 1, 'text': text}}})
        wait_for_diagnostics()
        for version in range(2, 5):
            middle = len(text) // 2
            changed = text[:middle] + '\n++jump nowhere\n' + text[middle:] if version % 2 == 0 else text
            send({'jsonrpc': '2.0', 'method': 'textDocument/didChange',
                  'params': {'textDocument': {'uri': uri, 'version': version}, 'contentChanges': [{'text': changed}]}})
            wait_for_diagnostics()
        send({'jsonrpc': '2.0', 'id': 2, 'method': 'shutdown'})
        send({'jsonrpc': '2.0', 'method': 'exit'})
        server.wait()
        # ru_maxrss of children is the largest child's: run the small game first.
        return resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss, before


def main():
    vrtool = sys.argv[1]
    small, _ = session(vrtool, '**s0\n++end\n')
    big_text = script(1 << 20)
    big, _ = session(vrtool, big_text)
    size = len(big_text.encode('cp932'))
    growth = (big - small) * 1024
    print(f'script {size} bytes; peak resident {small // 1024} MB (one line), {big // 1024} MB (1 MB script); '
          f'above the one-line game {growth / 1e6:.1f} MB = {growth / size:.2f}x the script')


main()
