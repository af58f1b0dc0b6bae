#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks what Explorer reads from a Windows executable's resources: the first icon
group holds the images of the program's .ico, and the version information names the
program and its version.

  pe_resources.py EXE ICO VERSION DESCRIPTION

Exits 1 and says what differs.
"""
import struct
import sys

RT_ICON, RT_GROUP_ICON, RT_VERSION = 3, 14, 16
ICON_ENTRY = struct.Struct('<BBBBHHII')       # in an .ico file: ... size, offset
GROUP_ENTRY = struct.Struct('<BBBBHHIH')      # in a group: ... size, icon id


class Executable:
    def __init__(self, path):
        with open(path, 'rb') as f:
            self.data = f.read()
        pe = struct.unpack_from('<I', self.data, 0x3C)[0]
        if self.data[pe:pe + 4] != b'PE\0\0':
            raise SystemExit(f'{path}: not a PE file')
        sections, optional_size = struct.unpack_from('<H12xH', self.data, pe + 6)
        optional = pe + 24
        magic = struct.unpack_from('<H', self.data, optional)[0]
        directories = optional + (112 if magic == 0x20B else 96)
        self.root = struct.unpack_from('<I', self.data, directories + 2 * 8)[0]
        self.sections = []
        for i in range(sections):
            at = optional + optional_size + 40 * i
            size, address, _, raw = struct.unpack_from('<IIII', self.data, at + 8)
            self.sections.append((address, size, raw))

    def offset(self, rva):
        for address, size, raw in self.sections:
            if address <= rva < address + size:
                return rva - address + raw
        raise SystemExit(f'address {rva:#x} lies in no section')

    def entries(self, directory_rva):
        at = self.offset(directory_rva)
        named, numbered = struct.unpack_from('<12xHH', self.data, at)
        for i in range(named + numbered):
            key, target = struct.unpack_from('<II', self.data, at + 16 + 8 * i)
            yield key, target

    def resources(self, kind):
        """(id, bytes) of every resource of one type, first language of each."""
        found = []
        if not self.root:
            return found
        for key, target in self.entries(self.root):
            if key != kind:
                continue
            for name, sub in self.entries(self.root + (target & 0x7FFFFFFF)):
                _, leaf = next(self.entries(self.root + (sub & 0x7FFFFFFF)))
                rva, size = struct.unpack_from('<II', self.data, self.offset(self.root + leaf))
                start = self.offset(rva)
                found.append((name, self.data[start:start + size]))
        return found


def main(argv):
    if len(argv) != 5:
        print(__doc__, file=sys.stderr)
        return 2
    exe = Executable(argv[1])
    with open(argv[2], 'rb') as f:
        ico = f.read()
    problems = []

    count = struct.unpack_from('<H', ico, 4)[0]
    wanted = []
    for i in range(count):
        entry = ICON_ENTRY.unpack_from(ico, 6 + ICON_ENTRY.size * i)
        wanted.append(ico[entry[7]:entry[7] + entry[6]])
    groups = sorted(exe.resources(RT_GROUP_ICON))
    icons = dict(exe.resources(RT_ICON))
    if not groups:
        problems.append('no icon group')
    else:
        group = groups[0][1]
        images = []
        for i in range(struct.unpack_from('<H', group, 4)[0]):
            images.append(icons.get(GROUP_ENTRY.unpack_from(group, 6 + GROUP_ENTRY.size * i)[7]))
        if images != wanted:
            problems.append(f'the first icon group does not hold the {count} images of {argv[2]}')

    versions = exe.resources(RT_VERSION)
    if not versions:
        problems.append('no version information')
    else:
        info = versions[0][1]
        for text in (argv[3], argv[4]):
            if text.encode('utf-16-le') not in info:
                problems.append(f'the version information lacks "{text}"')

    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
