// Configure's trial of FLT_EVAL_METHOD: its value, as the preprocessor gives it, written into the
// object as text, where CMake reads it.
#include <cfloat>

#define GETMARGIN_TEXT(x) #x
#define GETMARGIN_VALUE(x) GETMARGIN_TEXT(x)

#ifdef FLT_EVAL_METHOD
extern const char fltEvalMethod[];
const char fltEvalMethod[] = "getMargin FLT_EVAL_METHOD=" GETMARGIN_VALUE(FLT_EVAL_METHOD);
#else
extern const char fltEvalMethod[];
const char fltEvalMethod[] = "getMargin FLT_EVAL_METHOD=undefined";
#endif
