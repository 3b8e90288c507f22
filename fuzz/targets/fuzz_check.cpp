/*
 * Defines the out-of-line throw behind FuzzCheck and the targets' own failures.
 */
#include "fuzz/targets/fuzz_target.h"

void FuzzFail(const std::string& what) { throw FuzzFailure(what); }
