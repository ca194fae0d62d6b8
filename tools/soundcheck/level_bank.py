# Levels the sound bank: sets each clip's normalisation peak so that it is heard at its bus's loudness target
# (music: one factor for all layers of a piece, from its loudest state), from the figures the sound check printed.
#   soundcheck assets/sound/bank.json /tmp/sounds > /tmp/levels.txt
#   python3 tools/soundcheck/level_bank.py /tmp/levels.txt assets/sound/bank.json
import json, re, sys, math
T = {'sfx': -20.0, 'music': -28.0, 'ambience': -30.0}
report, bankpath = sys.argv[1], sys.argv[2]
heard, bus, pieces = {}, {}, {}
for l in open(report):
    f = l.split()
    if len(f) >= 11 and f[1] in T: heard[f[0]] = float(f[7]); bus[f[0]] = f[1]
    m = re.match(r'(piece_\S+)\s+mix peak (\S+) dB, (\S+) LUFS integrated, heard at (\S+) LUFS', l)
    if m: pieces[m.group(1)] = float(m.group(4))
s = open(bankpath).read(); d = json.loads(s)
new = {}
for name, c in d['clips'].items():
    if c.get('bus') == 'music': continue
    new[name] = min(c['peak'] * 10 ** ((T[bus[name]] - heard[name]) / 20), 0.89)
for piece, layers in d['music']['pieces'].items():
    loud = max(v for k, v in pieces.items() if k == 'piece_' + piece or k.startswith('piece_' + piece + '_s_'))
    for l in layers: new[l['clip']] = d['clips'][l['clip']]['peak'] * 10 ** ((T['music'] - loud) / 20)
out = []
for line in s.split('\n'):
    m = re.match(r'\s*"([a-z0-9_]+)": \{.*?"peak": ([0-9.]+)', line)
    if m and m.group(1) in new:
        v = ('%.3f' % new.pop(m.group(1))).rstrip('0')
        line = line.replace('"peak": %s' % m.group(2), '"peak": %s' % v, 1)
    out.append(line)
assert not new, new
open(bankpath, 'w').write('\n'.join(out))
