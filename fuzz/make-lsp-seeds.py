#!/usr/bin/env python3
"""Writes fuzz_lsp's seeds: client sessions as framed JSON-RPC messages on
the small game fuzz_lsp makes under /tmp/varnelo-fuzz-lsp/game."""
import json
import os
import sys

out = sys.argv[1]
os.makedirs(out, exist_ok=True)
URI = 'file:///tmp/varnelo-fuzz-lsp/game/script/opn.txt'


def frame(message):
    body = json.dumps(message, ensure_ascii=False).encode()
    return b'Content-Length: %d\r\n\r\n' % len(body) + body


def at(id_, method, line, character, **extra):
    params = {'textDocument': {'uri': URI}, 'position': {'line': line, 'character': character}}
    params.update(extra)
    return frame({'jsonrpc': '2.0', 'id': id_, 'method': method, 'params': params})


init = frame({'jsonrpc': '2.0', 'id': 1, 'method': 'initialize',
              'params': {'rootUri': 'file:///tmp/varnelo-fuzz-lsp/game'}})
text = ('**s1\n<<back bg\n<<select 表ソ ｶﾅ\n>>表ソ\n>>s2\n**表ソ\n>>nowait\n**s2\n++set f1 = 1\n'
        '++if f1 == 1\n++jump s1\n++endif\n--bgm x\n++end\n')
opened = frame({'jsonrpc': '2.0', 'method': 'textDocument/didOpen',
                'params': {'textDocument': {'uri': URI, 'version': 1, 'languageId': 'varnelo', 'text': text}}})
seeds = {
    'session.bin': init + opened + at(2, 'textDocument/definition', 3, 3)
    + at(3, 'textDocument/references', 5, 1, context={'includeDeclaration': True})
    + at(4, 'textDocument/hover', 8, 7) + at(5, 'textDocument/completion', 12, 2)
    + frame({'jsonrpc': '2.0', 'id': 6, 'method': 'textDocument/documentSymbol',
             'params': {'textDocument': {'uri': URI}}})
    + frame({'jsonrpc': '2.0', 'method': 'textDocument/didChange',
             'params': {'textDocument': {'uri': URI, 'version': 2},
                        'contentChanges': [{'text': '**s1\n++jump nowhere\n'}]}})
    + frame({'jsonrpc': '2.0', 'id': 7, 'method': 'shutdown'}) + frame({'jsonrpc': '2.0', 'method': 'exit'}),
    'broken.bin': init + b'Content-Length: x\r\n\r\n' + b'Content-Length: 4\r\n\r\n{]}x'
    + frame({'jsonrpc': '2.0', 'id': 'a', 'method': 7})
    + frame({'jsonrpc': '2.0', 'id': 2, 'method': 'textDocument/hover',
             'params': {'textDocument': {'uri': 5}, 'position': {'line': -1}}}),
    'completion.bin': init + opened + at(2, 'textDocument/completion', 1, 7)
    + at(3, 'textDocument/completion', 3, 2) + at(4, 'textDocument/hover', 2, 4),
}
for name, data in seeds.items():
    with open(os.path.join(out, name), 'wb') as f:
        f.write(data)
