# Imports the _dummy extension module from the folder given as argument and
# checks that it offers nothing beyond what every module carries.
import sys
sys.path.insert(0, sys.argv[1])
import _dummy
names = [n for n in dir(_dummy) if not (n.startswith('__') and n.endswith('__'))]
callables = [n for n in dir(_dummy) if callable(getattr(_dummy, n))]
if names or callables:
    sys.stdout.write("unexpected attributes: %r %r\n" % (names, callables))
    sys.exit(1)
if _dummy.__doc__ is not None:
    sys.stdout.write("unexpected documentation\n")
    sys.exit(1)
sys.stdout.write("ok %s\n" % sys.version.split()[0])
