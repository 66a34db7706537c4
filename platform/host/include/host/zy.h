/* Numeric arrays of the host: m x n matrices of doubles, column-major, real only.
 *
 * Any thread may create and use arrays; one array must not be used by two threads at once.
 * An array created while the host runs an extension module on this thread belongs to that
 * call: the host frees it when the call ends, unless the module returned it as an output. */
#ifndef ZY_H
#define ZY_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct zyArray zyArray;

typedef enum { zyREAL = 0, zyCOMPLEX = 1 } zyComplexity;

/* A zero-filled m x n matrix, or NULL when it cannot be made: complex arrays are not supported,
 * and m x n beyond the host's element limit or the memory available is refused. */
zyArray* zyCreateDoubleMatrix_700(size_t m, size_t n, zyComplexity complexity);

/* Frees the array; NULL is ignored. */
void zyDestroyArray(zyArray* array);

/* The first of the m x n elements, column by column; NULL for an empty array. */
double* zyGetPr(const zyArray* array);

size_t zyGetM(const zyArray* array);
size_t zyGetN(const zyArray* array);
size_t zyGetNumberOfElements(const zyArray* array);

/* The first element; 0.0 for an empty array. */
double zyGetScalar(const zyArray* array);

#ifdef __cplusplus
}
#endif

#endif
