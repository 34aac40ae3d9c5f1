/* Given to the linker with every client keel-cc links. keel calls main
   directly and never runs a program's constructors or destructors, so a
   program that has some would silently start with unconstructed objects:
   refuse to link it instead. */
ASSERT(SIZEOF(.preinit_array) == 0 && SIZEOF(.init_array) == 0 && SIZEOF(.fini_array) == 0,
       "keel-cc: this program has global constructors or destructors (C++ objects with constructors at namespace scope, or __attribute__((constructor))), which keel never runs; construct such objects in main")
