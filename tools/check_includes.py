#!/usr/bin/env python3
"""Holds every project include to the link graph of CMakeLists.txt.

A library made by rf_module(NAME DIR DEPS) may include its own headers and those of the
libraries it links, directly or through them; nothing above it. Tests and benchmarks of DIR
take their module's view plus tests/support. The app takes what `rockface` links. Prints each
include that points upward as FILE:LINE and exits 1 if there is any.
"""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
MODULE = re.compile(r'^\s*rf_module\(\s*(\w+)\s+(\S+)\s+"?([^")]*)"?\s*\)', re.M)
INTERFACE = re.compile(r'target_link_libraries\(\s*(\w+)\s+INTERFACE\s+([^)]*)\)')
APP = re.compile(r'target_link_libraries\(\s*rockface\s+PRIVATE\s+([^)]*)\)')
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SOURCE = ('.h', '.hpp', '.cpp')


def read_graph():
    text = open(os.path.join(ROOT, 'CMakeLists.txt')).read()
    deps, dirs = {}, {}
    for name, folder, links in MODULE.findall(text):
        dirs[name] = folder
        deps[name] = [d for d in re.split(r'[;\s]+', links) if d.startswith('rf_')]
    for name, links in INTERFACE.findall(text):
        deps.setdefault(name, []).extend(d for d in links.split() if d.startswith('rf_'))
    app = APP.search(text)
    deps['app'] = app.group(1).split() if app else []
    dirs['app'] = 'app'
    return deps, dirs


def closure(deps, name):
    seen, todo = set(), [name]
    while todo:
        n = todo.pop()
        if n in seen:
            continue
        seen.add(n)
        todo.extend(deps.get(n, []))
    return seen


def owner(dirs, path):
    """The module whose folder holds `path` (the deepest such folder)."""
    best = None
    for name, folder in dirs.items():
        if path.startswith(folder + '/') and (best is None or len(folder) > len(dirs[best])):
            best = name
    return best


def main():
    deps, dirs = read_graph()
    bad = []
    for top, _, files in os.walk(ROOT):
        rel_top = os.path.relpath(top, ROOT)
        if rel_top.split(os.sep)[0].startswith(('build', '.', 'node_modules')):
            continue
        for f in sorted(files):
            if not f.endswith(SOURCE):
                continue
            rel = os.path.normpath(os.path.join(rel_top, f))
            is_test = rel.startswith(('tests/', 'bench/'))
            home = owner(dirs, rel.split('/', 1)[1] if is_test else rel)
            if home is None:
                continue
            allowed = closure(deps, home)
            for number, line in enumerate(open(os.path.join(ROOT, rel), errors='replace'), 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                target = m.group(1)
                if is_test and target.startswith(('tests/', 'bench/')):
                    continue
                to = owner(dirs, target)
                if to is not None and to not in allowed:
                    bad.append(f'{rel}:{number}: {home} includes {target} of {to}, '
                               f'which it does not link')
    for line in bad:
        print(line)
    if bad:
        print(f'{len(bad)} include(s) point up the link graph', file=sys.stderr)
        return 1
    print('includes: every one points down the link graph')
    return 0


if __name__ == '__main__':
    sys.exit(main())
