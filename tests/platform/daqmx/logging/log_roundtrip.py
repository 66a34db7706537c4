"""Logs acquisitions of the simulated driver to TDMS through the vendor's Python client and reads
the files back with nptdms, sample for sample against what the reads returned.

Usage: log_roundtrip.py CLIENTS_DIR LIBRARY_DIR
Run by ctest with the clients on the import path; exits 77 without them.
"""

import os
import sys
import tempfile

if not os.path.isdir(os.path.join(sys.argv[1], "npTDMS")):
    print("SKIP: no clients in " + sys.argv[1])
    sys.exit(77)

import numpy  # noqa: E402
import nidaqmx  # noqa: E402
from nidaqmx.constants import AcquisitionType, LoggingMode, LoggingOperation  # noqa: E402
from nidaqmx.errors import DaqError  # noqa: E402
from nptdms import TdmsFile  # noqa: E402

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL: " + what)


def acquire(path, mode, samples, operation=LoggingOperation.CREATE_OR_REPLACE, scale=None,
            samps_per_file=0, group="run"):
    with nidaqmx.Task("logged") as task:
        if scale:
            task.ai_channels.add_ai_voltage_chan(
                "Dev1/ai0", name_to_assign_to_channel="scaled", min_val=-20, max_val=20,
                units=nidaqmx.constants.VoltageUnits.FROM_CUSTOM_SCALE, custom_scale_name=scale)
        else:
            task.ai_channels.add_ai_voltage_chan("Dev1/ai0", min_val=-5, max_val=5)
        task.ai_channels.add_ai_voltage_chan("Dev1/ai1", min_val=-1, max_val=1)
        task.timing.cfg_samp_clk_timing(1000.0, sample_mode=AcquisitionType.FINITE,
                                        samps_per_chan=samples)
        task.in_stream.configure_logging(path, mode, group_name=group, operation=operation)
        if samps_per_file:
            task.in_stream.logging_samps_per_file = samps_per_file
        if mode == LoggingMode.LOG:
            task.start()
            task.wait_until_done(timeout=10)
            task.stop()
            return None
        data = task.read(number_of_samples_per_channel=samples)
        return numpy.array(data)


def channels(path, group="run"):
    with TdmsFile.open(path) as f:
        return [numpy.array(c[:]) for c in f[group].channels()], [c.name for c in f[group].channels()]


with tempfile.TemporaryDirectory() as scratch:
    path = os.path.join(scratch, "run.tdms")

    # Log and read: the file holds exactly what the reads returned, names and rate included.
    read = acquire(path, LoggingMode.LOG_AND_READ, 100)
    logged, names = channels(path)
    check(names == ["Dev1/ai0", "Dev1/ai1"], f"channel names {names}")
    for c in range(2):
        check(numpy.array_equal(logged[c], read[c]), f"channel {c} differs from the read")
    with TdmsFile.open(path) as f:
        ch = f["run"]["Dev1/ai0"]
        check(ch.properties.get("wf_increment") == 0.001, "wf_increment")
        check(ch.properties.get("NI_UnitDescription") == "Volts", "units")

    # Reads of equal blocks log segments of raw data only, after the first block's metadata;
    # the index beside the file and the file alone read the same, sample for sample.
    blocks = os.path.join(scratch, "blocks.tdms")
    with nidaqmx.Task("logged") as task:
        task.ai_channels.add_ai_voltage_chan("Dev1/ai0", min_val=-5, max_val=5)
        task.ai_channels.add_ai_voltage_chan("Dev1/ai1", min_val=-1, max_val=1)
        task.timing.cfg_samp_clk_timing(1000.0, sample_mode=AcquisitionType.FINITE,
                                        samps_per_chan=100)
        task.in_stream.configure_logging(blocks, LoggingMode.LOG_AND_READ, group_name="run")
        task.start()
        read = numpy.concatenate(
            [numpy.array(task.read(number_of_samples_per_channel=25)) for _ in range(4)], axis=1)
    check(os.path.exists(blocks + "_index"), "no index file beside the log")
    with_index, _ = channels(blocks)
    os.remove(blocks + "_index")
    without_index, _ = channels(blocks)
    for c in range(2):
        check(numpy.array_equal(with_index[c], read[c]), f"channel {c} differs read by the index")
        check(numpy.array_equal(without_index[c], read[c]), f"channel {c} differs without it")

    # A custom scale goes into the file's scales: nptdms gives the scaled values.
    nidaqmx.Scale.create_lin_scale("x4", 4.0, y_intercept=1.0)
    read = acquire(path, LoggingMode.LOG_AND_READ, 50, scale="x4")
    logged, names = channels(path)
    check(names[0] == "scaled", f"scaled name {names}")
    check(numpy.allclose(logged[0], read[0], rtol=0, atol=1e-12), "scaled channel differs")

    # Open or create appends a second run to the file.
    acquire(path, LoggingMode.LOG_AND_READ, 30, operation=LoggingOperation.CREATE_OR_REPLACE)
    second = acquire(path, LoggingMode.LOG_AND_READ, 20, operation=LoggingOperation.OPEN_OR_CREATE)
    logged, _ = channels(path)
    check(len(logged[0]) == 50, f"appended length {len(logged[0])}")
    check(numpy.array_equal(logged[0][30:], second[0]), "appended run differs")

    # Log only: reads are refused, and the run ends up in the file whole.
    only = os.path.join(scratch, "only.tdms")
    acquire(only, LoggingMode.LOG, 200)
    logged, _ = channels(only)
    check(len(logged[0]) == 200 and len(logged[1]) == 200, f"log only length {len(logged[0])}")
    with nidaqmx.Task() as task:
        task.ai_channels.add_ai_voltage_chan("Dev1/ai0")
        task.timing.cfg_samp_clk_timing(1000.0, samps_per_chan=10)
        task.in_stream.configure_logging(only, LoggingMode.LOG)
        try:
            task.read(10)
            check(False, "a read in log-only mode was allowed")
        except DaqError as e:
            check(e.error_code == -201301, f"log-only read answered {e.error_code}")

    # Files of 40 samples each: run.tdms, run_0001.tdms, run_0002.tdms.
    span = os.path.join(scratch, "span.tdms")
    read = acquire(span, LoggingMode.LOG_AND_READ, 100, samps_per_file=40)
    parts = [span, os.path.join(scratch, "span_0001.tdms"), os.path.join(scratch, "span_0002.tdms")]
    joined = numpy.concatenate([channels(p)[0][1] for p in parts])
    check(numpy.array_equal(joined, read[1]), "spanned files differ from the read")

    # A path that cannot be written fails the read with the file's status and path.
    try:
        acquire(os.path.join(scratch, "missing", "x.tdms"), LoggingMode.LOG_AND_READ, 10)
        check(False, "a log into a missing folder succeeded")
    except DaqError as e:
        check(e.error_code == -201304 and "missing" in str(e), f"bad path: {e.error_code} {e}")
    try:
        acquire(os.path.join(scratch, "none.tdms"), LoggingMode.LOG_AND_READ, 10,
                operation=LoggingOperation.OPEN)
        check(False, "opening a missing file succeeded")
    except DaqError as e:
        check(e.error_code == -201310, f"open of a missing file: {e.error_code}")

print(f"{0 if failures else 1} passed, {len(failures)} failed")
sys.exit(1 if failures else 0)
