#pragma once
// Token pasting for the registration macros.

#define SLIME_CONCAT_INNER(a, b) a##b
#define SLIME_CONCAT(a, b) SLIME_CONCAT_INNER(a, b)
