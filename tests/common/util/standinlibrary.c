/* A stand-in for a reading library that the reader program contains (libmdb, libfreexl): built
 * without the sanitizers, as the system's libraries are, and named as one of them
 * (tests/common/util/CMakeLists.txt), so that a sanitized reader meets a bad call made from a
 * reading library as it would meet one in the real libraries on a damaged file. */

#include <stdlib.h>
#include <string.h>

/* Copies `size` bytes of an 8-byte block of its own to `to`: past the end of the block where
 * `size` is larger, as a library that trusts a length a damaged file gives. */
void standin_copy(char *to, size_t size)
{
    char *block = malloc(8);
    if (!block)
        abort();
    memset(block, 'b', 8);
    memcpy(to, block, size);
    free(block);
}
