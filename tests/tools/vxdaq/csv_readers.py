"""vxdaq's CSV read by the common readers as they are: pandas with comment='#' and numpy's
genfromtxt with names=True see the header and every row, the trigger markers skipped.

Arguments: the vxdaq program and the engine's test adaptor module (channel c reads
10 x scan + c). Exits 77 (skipped) without numpy or pandas."""
import os
import subprocess
import sys
import tempfile

try:
    import numpy
    import pandas
except ImportError:
    sys.exit(77)

vxdaq, module = sys.argv[1], sys.argv[2]
with tempfile.TemporaryDirectory() as work:
    env = dict(os.environ, DAQCOM_REGISTRY=os.path.join(work, "registry.json"))
    subprocess.run([vxdaq, "register", module], env=env, check=True, capture_output=True)
    path = os.path.join(work, "run.csv")
    subprocess.run([vxdaq, "acquire", "enginetest", "Dev1", "--channels", "0,3", "--rate", "1k",
                    "--samples", "50", "--trigger-repeat", "2", "--out", path],
                   env=env, check=True, capture_output=True)
    expected = numpy.array([[10 * s + c for c in (0, 1)] for s in range(150)], dtype=float)

    table = pandas.read_csv(path, comment="#")
    assert list(table.columns) == ["time", "ai0", "ai3"], list(table.columns)
    assert numpy.array_equal(table[["ai0", "ai3"]].to_numpy(), expected), table

    rows = numpy.genfromtxt(path, delimiter=",", names=True)
    assert rows.dtype.names == ("time", "ai0", "ai3"), rows.dtype.names
    assert numpy.array_equal(numpy.column_stack([rows["ai0"], rows["ai3"]]), expected), rows
print("CSV read by pandas and numpy: 150 rows of 2 channels")
