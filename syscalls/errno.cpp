// The one process-wide error number. Written by the dispatcher when a
// kernel call fails and by library checks; never cleared on success.
extern "C" {
constinit int errno = 0;
}
