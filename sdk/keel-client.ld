/* Given to the linker with every client keel-cc links. keel calls main
   directly and never runs a program's constructors or destructors, so a
   program that has some would silently start with unconstructed objects:
   refuse to link it instead. */
ASSERT(SIZEOF(.preinit_array) == 0 && SIZEOF(.init_array) == 0 && SIZEOF(.fini_array) == 0,
       "keel-cc: this program has global constructors or destructors (C++ objects with constructors at namespace scope, or __attribute__((constructor))), which keel never runs; construct such objects in main")
/* Without its interpreter the kernel would start the program without the
   image, and it would crash at its first call: stop the link instead.
   keel-interp.o's sections are marked to survive --gc-sections, so only
   a linker script or option that drops them on purpose gets here. */
ASSERT(SIZEOF(.interp) > 0,
       "keel-cc: the program lost its .interp section (the keel image as its interpreter); do not discard .interp or .note.keel in linker scripts")
/* The traits word of the client's "keel" note (keel-interp.o): ftell is
   a call into the image (always, with these headers), and whether the
   client refers to program_invocation_short_name, which start-up then
   fills in; the others skip the scan of argv[0] it costs. */
keel_client_traits = 1 | (DEFINED(program_invocation_short_name) ? 2 : 0);
