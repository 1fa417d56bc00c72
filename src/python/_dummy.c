/* _dummy: an extension module that offers no functions. It exists only so that
   the interpreter can import a module of that name; nothing of KOLVA loads it. */
#include <Python.h>

/* One terminating entry: the module has no functions. */
static PyMethodDef dummy_methods[] = {{NULL, NULL, 0, NULL}};

#if defined(KOLVA_PYTHON2)
/* Python 2.7 initialiser; the interface version 1013 is the 2.7 C interface.
   The returned module object is not examined: an error recorded during
   registration is reported by the interpreter's import machinery. */
PyMODINIT_FUNC init_dummy(void) { Py_InitModule4("_dummy", dummy_methods, NULL, NULL, 1013); }
#else
/* Python 3 form of the same empty module, used where no Python 2.7 is present. */
static struct PyModuleDef dummy_module = {PyModuleDef_HEAD_INIT, "_dummy", NULL, -1, dummy_methods,
                                          NULL, NULL, NULL, NULL};
PyMODINIT_FUNC PyInit__dummy(void) { return PyModule_Create(&dummy_module); }
#endif
