// Compiled into every library: the program calls it to prove that the library loads and answers.

extern "C" [[gnu::visibility("default")]] void VbLoad();

void VbLoad() {}
