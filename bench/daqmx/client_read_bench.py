"""One read of 10 samples through the vendor's Python client (its stream reader's
read_many_sample) beside a 10-sample DAQmxReadAnalogF64 called directly through ctypes, on one
continuous task of the simulated driver on the unpaced clock, in one run.

Usage (the same environment as the client test):
  PYTHONPATH=<clients>/site:... LD_LIBRARY_PATH=build/platform/daqmx \\
  DAQMXSIM_SYSTEM=tests/platform/daqmx/client/system.json /usr/bin/python3 client_read_bench.py
"""

import ctypes
import ctypes.util
import time

import numpy

import nidaqmx
from nidaqmx._lib import lib_importer
from nidaqmx.constants import AcquisitionType
from nidaqmx.stream_readers import AnalogMultiChannelReader

SAMPLES = 10
ROUNDS = 20000


def per_call(body):
    for _ in range(ROUNDS // 10):  # warm-up
        body()
    start = time.perf_counter()
    for _ in range(ROUNDS):
        body()
    return (time.perf_counter() - start) / ROUNDS


def main():
    sim = lib_importer.cdll
    sim.DAQmxSimSetClockMode(ctypes.c_int32(2))  # unpaced: samples are there when read
    with nidaqmx.Task() as task:
        task.ai_channels.add_ai_voltage_chan("Dev1/ai0")
        task.timing.cfg_samp_clk_timing(1e5, sample_mode=AcquisitionType.CONTINUOUS)
        task.start()
        reader = AnalogMultiChannelReader(task.in_stream)
        data = numpy.zeros((1, SAMPLES))
        client = per_call(lambda: reader.read_many_sample(data, SAMPLES, timeout=0))

        direct_data = (ctypes.c_double * SAMPLES)()
        read = ctypes.c_int32()
        handle = ctypes.c_void_p(task._handle.value)
        # A library object of its own: the client has set argument types on its functions.
        fn = ctypes.CDLL(ctypes.util.find_library("nidaqmx")).DAQmxReadAnalogF64

        def direct():
            status = fn(handle, SAMPLES, ctypes.c_double(0.0), 0, direct_data, SAMPLES,
                        ctypes.byref(read), None)
            assert status == 0, status

        raw = per_call(direct)
    print(f"read_many_sample, {SAMPLES} samples (client):   {client * 1e6:8.2f} us")
    print(f"DAQmxReadAnalogF64, {SAMPLES} samples (direct): {raw * 1e6:8.2f} us")
    print(f"client / direct: {client / raw:.1f}")


if __name__ == "__main__":
    main()
