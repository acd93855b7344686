// Loading the program's FILE resources.
#pragma once

// Loads FILE resource `id` from the program's own module into a new byte array
// (*data, freed by the caller with delete[]) of *size bytes, unscrambled when
// `unscramble` is set. Returns only on success: a resource that cannot be
// found, loaded or copied is reported and the process ends with exit code 1.
void LoadFileResource(int id, bool unscramble, unsigned char** data, int* size);
