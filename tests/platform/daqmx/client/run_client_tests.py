"""Runs the vendor's Python client's component tests against the simulated driver.

Usage: run_client_tests.py CLIENTS_DIR LIBRARY_DIR SYSTEM_JSON MIN_PERCENT

The saved tasks, channels and scales the client's tests expect are those of saved.ini beside
this script, copied for the run so that the tests' saves and deletes leave it as it is.

Exits 77 (a skip for ctest) when CLIENTS_DIR does not exist, 1 when fewer than MIN_PERCENT of
the tests the client does not skip itself pass, or when the run cannot be made, and 0 otherwise.
Every failure is listed with the first line of its cause.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

# The areas the simulated driver serves: system, devices, physical channels, AI/DI/DO channels,
# tasks, reads, timing, triggers, events, the analog stream readers and writers, counters and
# the watchdog.
TESTS = [
    "system/test_system.py",
    "system/test_device.py",
    "system/test_device_properties.py",
    "system/test_physical_channel.py",
    "system/test_physical_channel_properties.py",
    "system/_collections/test_device_collection.py",
    "system/_collections/test_physical_channel_collection.py",
    "task/channels/test_ai_channel.py",
    "task/channels/test_di_channel.py",
    "task/channels/test_do_channel.py",
    "task/channels/test_ci_channel.py",
    "task/channels/test_co_channel.py",
    "test_stream_readers_ci.py",
    "test_stream_writers_co.py",
    "test_watchdog.py",
    "system/test_watchdog_properties.py",
    "test_task.py",
    "task/test_task_read_ai.py",
    "task/test_in_stream.py",
    "task/test_timing.py",
    "task/test_timing_properties.py",
    "task/test_triggers.py",
    "task/test_triggers_properties.py",
    "test_task_events.py",
    "stream_readers/test_analog_single_channel_reader.py",
    "stream_readers/test_analog_multi_channel_reader.py",
    "stream_writers/test_analog_single_channel_writer.py",
    "stream_writers/test_analog_multi_channel_writer.py",
    "stream_readers/test_analog_unscaled_reader.py",
    "stream_writers/test_analog_unscaled_writer.py",
    "test_scale.py",
    "test_scale_properties.py",
    "system/storage/test_persisted_task.py",
    "system/storage/test_persisted_task_properties.py",
    "system/storage/test_persisted_channel.py",
    "system/storage/test_persisted_channel_properties.py",
    "system/storage/test_persisted_scale.py",
    "system/storage/test_persisted_scale_properties.py",
    "system/_collections/test_persisted_task_collection.py",
    "system/_collections/test_persisted_channel_collection.py",
    "system/_collections/test_persisted_scale_collection.py",
]

# Four simulated X Series devices of the system serve these; the legacy file needs pykka.
MULTITHREADING = ["tests/acceptance/test_multi_threading.py", "tests/legacy/test_multi_threading.py"]


def import_path(clients):
    # site/ holds relative symlinks; a copy that lost them still has the packages themselves.
    return os.pathsep.join(
        os.path.join(clients, p)
        for p in ("site", "nidaqmx-python/generated", "hightime", "nitypes-python/src")
    )


def outcomes(report):
    """(name, outcome, cause) of every test case in a JUnit report."""
    for case in ElementTree.parse(report).getroot().iter("testcase"):
        name = case.get("classname", "") + "::" + case.get("name", "")
        outcome, cause = "passed", ""
        for tag in ("failure", "error", "skipped"):
            found = case.find(tag)
            if found is not None:
                outcome = tag
                cause = (found.get("message") or found.text or "").strip().splitlines()
                cause = cause[0] if cause else ""
                break
        yield name, outcome, cause


def main(argv):
    if len(argv) != 5:
        print(__doc__)
        return 1
    clients, library, system, minimum = argv[1], argv[2], argv[3], float(argv[4])
    client = os.path.join(clients, "nidaqmx-python")
    if not os.path.isdir(client):
        print(f"SKIP: the vendor's clients are not in {clients} (a checkout without ../shared)")
        return 77
    env = dict(os.environ)
    env.update(
        PYTHONPATH=import_path(clients),
        LD_LIBRARY_PATH=library + os.pathsep + env.get("LD_LIBRARY_PATH", ""),
        DAQMXSIM_SYSTEM=system,
        PYTHONDONTWRITEBYTECODE="1",
    )
    with tempfile.TemporaryDirectory() as scratch:
        storage = os.path.join(scratch, "saved.ini")
        shutil.copyfile(os.path.join(os.path.dirname(os.path.abspath(__file__)), "saved.ini"),
                        storage)
        env["DAQMXSIM_STORAGE"] = storage
        report = os.path.join(scratch, "report.xml")
        command = [sys.executable, "-m", "pytest", "-q", "-p", "no:cacheprovider",
                   "-k", "not grpc", "--tb=no", "--junitxml=" + report]
        command += [os.path.join("tests/component", t) for t in TESTS] + MULTITHREADING
        run = subprocess.run(command, cwd=client, env=env, capture_output=True, text=True)
        if not os.path.exists(report):
            print(run.stdout[-4000:], run.stderr[-4000:])
            print("FAIL: pytest wrote no report")
            return 1
        results = list(outcomes(report))
    passed = [r for r in results if r[1] == "passed"]
    failed = [r for r in results if r[1] in ("failure", "error")]
    skipped = [r for r in results if r[1] == "skipped"]
    for name, outcome, cause in failed:
        print(f"{outcome.upper()}: {name}: {cause[:200]}")
    ran = len(passed) + len(failed)
    percent = 100.0 * len(passed) / ran if ran else 0.0
    print(f"{len(passed)} passed, {len(failed)} failed, {len(skipped)} skipped by the client: "
          f"{percent:.1f} % of {ran} pass (at least {minimum:g} % wanted)")
    return 0 if ran and percent >= minimum else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
