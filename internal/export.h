// How a routine written in namespace keel gets its public C name.
//
//   namespace keel { size_t strlen(const char *s) { ... } }
//   KEEL_EXPORT(strlen)                 // public "strlen" = keel::strlen
//   KEEL_EXPORT_AS(kernel_log_control, klogctl)   // other public name
//
// The public name is an assembler alias of the namespaced symbol: same
// address, no extra call. Functions become Thumb function symbols, data
// becomes object symbols. In a host build (KEEL_HOST) the macros vanish,
// so the portable code can be tested beside the host's own libc.
#pragma once

#ifdef KEEL_HOST
#define KEEL_EXPORT(name)
#define KEEL_EXPORT_AS(cname, sym)
#else
namespace keel::detail {
template <class A, class B> constexpr bool same_type = false;
template <class A> constexpr bool same_type<A, A> = true;
// A function type ignores a const qualifier; an object type does not.
template <class T> constexpr bool is_function_type = same_type<const T, T>;
}  // namespace keel::detail

#define KEEL_EXPORT(name) KEEL_EXPORT_AS(name, name)
// The exporter function only carries the directive; it lives in a section
// the image's link script discards.
#define KEEL_EXPORT_AS(cname, sym)                                            \
    [[gnu::used, gnu::section(".discard.keel_export")]] static void           \
    keel_export_##cname() {                                                   \
        if constexpr (keel::detail::is_function_type<decltype(keel::sym)>)    \
            asm(".globl " #cname "\n\t.thumb_set " #cname ", %c0"             \
                ::"i"(&keel::sym));                                           \
        else                                                                  \
            asm(".globl " #cname "\n\t.type " #cname ", %%object\n\t"         \
                ".set " #cname ", %c0" ::"i"(&keel::sym));                    \
    }
#endif
