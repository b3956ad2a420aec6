// Included by stand-in-g++ ahead of every source it compiles when told a FLT_EVAL_METHOD: the
// value it is told, or, for "undefined", none.
#include <cfloat>

#undef FLT_EVAL_METHOD
#ifdef GETMARGIN_STAND_IN_FLT_EVAL_METHOD
#define FLT_EVAL_METHOD GETMARGIN_STAND_IN_FLT_EVAL_METHOD
#endif
