#!/usr/bin/env python3
"""Runs a command, samples its /proc/PID/smaps_rollup every few milliseconds and keeps the full
/proc/PID/smaps of the moment its resident size was largest; prints that moment's breakdown.

    smaps_peak.py [--interval MS] [--dump FILE] -- COMMAND ARGS...

The breakdown groups the mappings: file-backed ones by file (libraries, fonts, data), the main heap,
the glibc arenas of other threads (64 MiB-aligned anonymous regions of up to 64 MiB), thread stacks
(anonymous regions with a guard page before them, 8 MiB), and other anonymous mappings (large
malloc blocks such as texture storage and decoded sounds, the GPU driver's own mappings, shared memory).
"""
import os, re, subprocess, sys, time

def parse_smaps(text):
    maps = []
    cur = None
    for line in text.splitlines():
        m = re.match(r'^([0-9a-f]+)-([0-9a-f]+) (\S+) (\S+) (\S+) (\d+)\s*(.*)$', line)
        if m:
            cur = {'start': int(m.group(1), 16), 'end': int(m.group(2), 16), 'perms': m.group(3),
                   'inode': int(m.group(6)), 'name': m.group(7).strip(), 'Rss': 0, 'Anonymous': 0}
            maps.append(cur)
            continue
        k = line.split(':', 1)
        if cur is not None and len(k) == 2 and k[1].strip().endswith('kB'):
            cur[k[0]] = int(k[1].split()[0])
    return maps

def classify(maps):
    groups = {}
    def add(key, m):
        g = groups.setdefault(key, [0, 0])
        g[0] += m['Rss']; g[1] += 1
    prev = None
    for m in maps:
        size = m['end'] - m['start']
        name = m['name']
        if name == '[heap]':
            add('malloc: main heap ([heap])', m)
        elif name.startswith('[stack'):
            add('stack: main thread', m)
        elif name.startswith('['):
            add('kernel ' + name, m)
        elif name:
            base = os.path.basename(name.split(' ')[0])
            if name.startswith('/memfd:') or name.startswith('/dev/shm') or '(deleted)' in name:
                add('shared memory: ' + base, m)
            elif re.search(r'\.(ttf|otf|ttc|pfb)$', base):
                add('fonts (mapped files)', m)
            elif '.so' in base:
                add('lib: ' + re.sub(r'\.so.*$', '.so', base), m)
            elif name.endswith('.cache-8') or 'fontconfig' in name:
                add('fontconfig cache', m)
            else:
                add('file: ' + base, m)
        else:
            # glibc arena heaps: 64 MiB aligned, at most 64 MiB (reserved PROT_NONE tails are separate)
            if m['start'] % (64 << 20) == 0 and size <= (64 << 20) and m['perms'].startswith('rw'):
                add('malloc: thread arenas', m)
            elif m['perms'] == '---p':
                add('reserved (no access)', m)
            elif prev is not None and prev['perms'] == '---p' and prev['end'] == m['start'] and \
                    (prev['end'] - prev['start']) <= 64 << 10 and size in (8 << 20, (8 << 20) - 4096, (8 << 20) + 4096):
                add('stack: other threads', m)
            elif prev is not None and prev['end'] == m['start'] and prev['perms'].startswith('rw') and \
                    prev['start'] % (64 << 20) == 0 and prev['name'] == '':
                add('malloc: thread arenas', m)
            else:
                add('anonymous (large malloc blocks, driver)', m)
        prev = m
    return groups

def main():
    args = sys.argv[1:]
    interval, dump = 0.005, None
    while args and args[0] != '--':
        if args[0] == '--interval': interval = float(args[1]) / 1000; args = args[2:]
        elif args[0] == '--dump': dump = args[1]; args = args[2:]
        else: sys.exit('usage: smaps_peak.py [--interval MS] [--dump FILE] -- COMMAND...')
    cmd = args[1:]
    p = subprocess.Popen(cmd)
    best, best_text, best_t = -1, '', 0
    series = []
    t0 = time.time()
    while p.poll() is None:
        try:
            with open(f'/proc/{p.pid}/smaps_rollup') as f:
                r = f.read()
            rss = int(re.search(r'^Rss:\s+(\d+)', r, re.M).group(1))
            series.append((time.time() - t0, rss))
            if rss > best:
                with open(f'/proc/{p.pid}/smaps') as f:
                    text = f.read()
                # a process on its way out gives a part of its mappings: keep only a whole picture
                if sum(int(x) for x in re.findall(r'^Rss:\s+(\d+)', text, re.M)) >= 0.95 * rss:
                    best, best_t, best_text = rss, time.time() - t0, text
        except (OSError, AttributeError):
            pass
        time.sleep(interval)
    if dump:
        with open(dump, 'w') as f:
            f.write(best_text)
        with open(dump + '.series', 'w') as f:
            f.writelines(f'{t:.3f} {r}\n' for t, r in series)
    maps = parse_smaps(best_text)
    total = sum(m['Rss'] for m in maps)
    print(f'peak sampled at {best_t:.2f} s: Rss {best / 1024:.1f} MB (mappings add to {total / 1024:.1f} MB)')
    groups = classify(maps)
    libs = sum(v[0] for k, v in groups.items() if k.startswith('lib: '))
    for k, (rss, n) in sorted(groups.items(), key=lambda kv: -kv[1][0]):
        if rss >= 512 or not k.startswith('lib: '):
            print(f'  {rss / 1024:8.1f} MB  {n:4d} maps  {k}')
    print(f'  {libs / 1024:8.1f} MB  all libraries together')
    sys.exit(p.returncode)

main()
