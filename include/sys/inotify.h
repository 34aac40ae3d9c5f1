/* File-system event notification. */
#ifndef KEEL_SYS_INOTIFY_H
#define KEEL_SYS_INOTIFY_H

#include <keel/defs.h>
#include <stdint.h>

/* One event as read from the inotify descriptor; len counts the name bytes that follow, so the
   next event starts sizeof(struct inotify_event) + len bytes later. */
struct inotify_event {
    int wd;
    uint32_t mask;
    uint32_t cookie;
    uint32_t len;
    char name[];
};

#define IN_ACCESS 0x00000001
#define IN_MODIFY 0x00000002
#define IN_ATTRIB 0x00000004
#define IN_CLOSE_WRITE 0x00000008
#define IN_CLOSE_NOWRITE 0x00000010
#define IN_OPEN 0x00000020
#define IN_MOVED_FROM 0x00000040
#define IN_MOVED_TO 0x00000080
#define IN_CREATE 0x00000100
#define IN_DELETE 0x00000200
#define IN_DELETE_SELF 0x00000400
#define IN_MOVE_SELF 0x00000800
/* The OR of the twelve single-event bits above, 0x001 through 0x800. */
#define IN_ALL_EVENTS 0x00000fff

KEEL_BEGIN_DECLS
int inotify_init(void);
int inotify_add_watch(int fd, const char *path, uint32_t mask);
int inotify_rm_watch(int fd, int wd);
KEEL_END_DECLS

#endif
