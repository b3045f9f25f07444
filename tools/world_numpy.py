"""numpy for the world generators: Debian's python3-numpy, also when the build's Python is another
3.x interpreter found first on PATH (it does not search Debian's package folder)."""
import sys

try:
    import numpy
except ImportError:
    sys.path.append("/usr/lib/python3/dist-packages")
    import numpy  # noqa: F401
