"""Reads a vxdaq TDMS file with nptdms and checks it against the engine test adaptor's signal:
channel position c of scan s reads 10 * s + c.

Usage: tdms_check.py FILE SCANS CHANNELS...   (exit 0 when the file holds exactly that)
"""

import sys

from nptdms import TdmsFile

path, scans, names = sys.argv[1], int(sys.argv[2]), sys.argv[3:]
with TdmsFile.open(path) as f:
    group = f["Dev1"]
    channels = group.channels()
    got = [c.name for c in channels]
    if got != names:
        sys.exit(f"channels {got}, wanted {names}")
    for position, channel in enumerate(channels):
        data = channel[:]
        if len(data) != scans:
            sys.exit(f"{channel.name}: {len(data)} scans, wanted {scans}")
        for s, value in enumerate(data):
            if value != 10 * s + position:
                sys.exit(f"{channel.name}: scan {s} reads {value}")
        if channel.properties["wf_increment"] != 1 / 20000:
            sys.exit("wf_increment " + str(channel.properties["wf_increment"]))
    facts = group.properties
    if facts["complete"] != 1 or facts["sample_rate"] != 20000 or facts["trigger_count"] != 1:
        sys.exit(f"group properties {dict(facts)}")
print("ok")
