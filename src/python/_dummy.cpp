// _dummy: an extension module that offers no functions. It exists only so that
// the interpreter can import a module of that name; nothing of KOLVA loads it.
#include <Python.h>

namespace {
// One terminating entry: the module has no functions.
PyMethodDef dummy_methods[] = {{nullptr, nullptr, 0, nullptr}};
}  // namespace

#if defined(KOLVA_PYTHON2)
// Python 2.7 initialiser; the interface version 1013 is the 2.7 C interface.
// The returned module object is not examined: an error recorded during
// registration is reported by the interpreter's import machinery.
extern "C" PyMODINIT_FUNC init_dummy(void) {
  Py_InitModule4("_dummy", dummy_methods, nullptr, nullptr, 1013);
}
#else
// Python 3 form of the same empty module, used where no Python 2.7 is present.
namespace {
PyModuleDef dummy_module = {PyModuleDef_HEAD_INIT, "_dummy", nullptr, -1, dummy_methods,
                            nullptr, nullptr, nullptr, nullptr};
}
extern "C" PyMODINIT_FUNC PyInit__dummy(void) { return PyModule_Create(&dummy_module); }
#endif
