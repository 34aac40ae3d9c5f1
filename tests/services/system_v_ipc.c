/* System V IPC between two processes: the child writes into a shared
   segment and raises a semaphore the parent waits on, then sends a typed
   message; the parent reads both and checks the records IPC_STAT gives.
   Also ftok, and the failures of missing objects. */
#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/ipc.h>
#include <sys/msg.h>
#include <sys/sem.h>
#include <sys/shm.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include "../check.h"

/* Message layout for msgsnd and msgrcv: a long type first, then the body. The sizes passed to both
   calls count only text, never the type field. */
struct message {
    long type;
    char text[32];
};

int main(void) {
    check_case("ftok");
    char file[256];
    check_temp_path(file, sizeof file, "ftok_file");
    /* An empty file gives ftok an inode and a device to read. The descriptor is closed at once. */
    close(open(file, O_CREAT | O_WRONLY, 0600));
    struct stat st;
    stat(file, &st);
    key_t key = ftok(file, 'k');
    /* The key packs the low 16 bits of the inode, the low 8 bits of the device in bits 16 to 23,
       and the id character in the top byte. For example, inode 0x12345, device 0x803 and 'k'
       (0x6b) give 0x6b032345. */
    CHECK_INT(key, (key_t)((st.st_ino & 0xffff) | ((st.st_dev & 0xff) << 16) | ('k' << 24)));
    CHECK_INT(ftok(file, 'k'), key);
    /* Only the top byte differs between 'j' and 'k', so the two keys must differ. */
    CHECK(ftok(file, 'j') != key);
    errno = 0;
    CHECK_INT(ftok("/no/such/file", 'k'), -1);
    CHECK_INT(errno, ENOENT);
    unlink(file);

    /* IPC_PRIVATE makes new objects rather than looking up a key: a 10000-byte segment, a set of
       two semaphores and a queue. */
    int shm = shmget(IPC_PRIVATE, 10000, IPC_CREAT | 0600);
    int sem = semget(IPC_PRIVATE, 2, IPC_CREAT | 0600);
    int queue = msgget(IPC_PRIVATE, IPC_CREAT | 0600);
    check_case("objects made");
    CHECK(shm >= 0);
    CHECK(sem >= 0);
    CHECK(queue >= 0);

    check_case("semaphore values");
    /* Semaphore 1 is set to 5 for the timed takes below. Semaphore 0 is left as created, and the
       test expects it to start at zero, ready for the child to raise. */
    CHECK_INT(semctl(sem, 1, SETVAL, 5), 0);
    CHECK_INT(semctl(sem, 1, GETVAL), 5);
    CHECK_INT(semctl(sem, 0, GETVAL), 0);
    unsigned short all[2];
    CHECK_INT(semctl(sem, 0, GETALL, all), 0);
    CHECK_INT(all[0], 0);
    CHECK_INT(all[1], 5);
    /* This take is on semaphore 0, which holds 0. IPC_NOWAIT turns the wait into an immediate
       EAGAIN, and semtimedop reports EAGAIN once its 10 ms pass. */
    struct sembuf try_take = {0, -1, IPC_NOWAIT};
    errno = 0;
    CHECK_INT(semop(sem, &try_take, 1), -1);
    CHECK_INT(errno, EAGAIN);
    struct timespec short_wait = {0, 10000000};
    errno = 0;
    CHECK_INT(semtimedop(sem, &try_take, 1, &short_wait), -1);
    CHECK_INT(errno, EAGAIN);
    /* A timeout past 2038 (64-bit seconds) is taken whole, not wrapped
       negative; a negative one is refused. */
    struct sembuf take_one = {1, -1, 0};
    /* 2^33 seconds does not fit in 32 bits. Semaphore 1 holds 5, so the take succeeds without
       waiting and leaves 4. */
    struct timespec far_wait = {(time_t)1 << 33, 0};
    CHECK_INT(semtimedop(sem, &take_one, 1, &far_wait), 0);
    CHECK_INT(semctl(sem, 1, GETVAL), 4);
    struct timespec negative_wait = {-1, 0};
    errno = 0;
    CHECK_INT(semtimedop(sem, &try_take, 1, &negative_wait), -1);
    CHECK_INT(errno, EINVAL);

    /* This is compared later with shm_cpid: the segment was made before the fork, so this process
       is its creator. */
    pid_t parent = getpid();
    pid_t child = fork();
    /* The ids returned above stay valid in the child after fork, so it uses them directly. Its
       exit codes 10 to 12 name the step that failed. */
    if (child == 0) {
        char *area = shmat(shm, 0, 0);
        if (area == (void *)-1) _exit(10);
        /* Offset 9000 lies inside the 10000-byte segment. Writing and detaching before the raise
           means the string is in place before the parent is woken. */
        strcpy(area + 9000, "from the child");
        shmdt(area);
        struct sembuf raise = {0, 1, 0};
        if (semop(sem, &raise, 1) != 0) _exit(11);
        struct message m = {7, "typed"};
        if (msgsnd(queue, &m, strlen(m.text) + 1, 0) != 0) _exit(12);
        _exit(0);
    }
    check_case("the child's writes");
    /* This blocks until the child's raise on semaphore 0, so the parent attaches only after the
       write. */
    struct sembuf take = {0, -1, 0};
    CHECK_INT(semop(sem, &take, 1), 0);
    char *area = shmat(shm, 0, SHM_RDONLY);
    CHECK(area != (void *)-1);
    CHECK_STR(area + 9000, "from the child");
    struct message m;
    memset(&m, 0, sizeof m);
    /* Type 7 selects the child's message. Its length of 6 is "typed" and its terminator, since the
       child sent strlen plus one. */
    CHECK_INT(msgrcv(queue, &m, sizeof m.text, 7, 0), 6);
    CHECK_INT(m.type, 7);
    CHECK_STR(m.text, "typed");
    int status;
    waitpid(child, &status, 0);
    /* A status of 0 means the child exited normally with code 0. */
    CHECK_INT(status, 0);

    check_case("records");
    /* Every byte set first: the time_t fields must be written from the
       kernel's words by each command that reports a record. */
    struct shmid_ds shm_record;
    memset(&shm_record, 0xff, sizeof shm_record);
    CHECK_INT(shmctl(shm, IPC_STAT, &shm_record), 0);
    CHECK_UINT(shm_record.shm_segsz, 10000);
    CHECK_INT(shm_record.shm_cpid, parent);
    /* The child attached and detached, then the parent attached, so the last operation was this
       process's. One attachment is still held. */
    CHECK_INT(shm_record.shm_lpid, getpid());
    CHECK_UINT(shm_record.shm_nattch, 1);
    CHECK_INT(shm_record.shm_perm.mode & 0777, 0600);
    CHECK_INT(shm_record.shm_perm.cuid, getuid());
    time_t now = time(0);
    CHECK(shm_record.shm_atime <= now && shm_record.shm_atime > now - 100);
    CHECK(shm_record.shm_dtime <= now && shm_record.shm_dtime > now - 100);
    CHECK(shm_record.shm_ctime <= now && shm_record.shm_ctime > now - 100);
    /* The full time must agree with the __shm_atime_lo word kept beside it. */
    CHECK_INT(shm_record.shm_atime, (time_t)shm_record.__shm_atime_lo);
    struct semid_ds sem_record;
    memset(&sem_record, 0xff, sizeof sem_record);
    CHECK_INT(semctl(sem, 0, IPC_STAT, &sem_record), 0);
    CHECK_UINT(sem_record.sem_nsems, 2);
    CHECK_INT(sem_record.sem_perm.mode & 0777, 0600);
    CHECK(sem_record.sem_otime <= now && sem_record.sem_otime > now - 100);
    CHECK(sem_record.sem_ctime <= now && sem_record.sem_ctime > now - 100);
    struct msqid_ds msg_record;
    memset(&msg_record, 0xff, sizeof msg_record);
    CHECK_INT(msgctl(queue, IPC_STAT, &msg_record), 0);
    CHECK_UINT(msg_record.msg_qnum, 0);
    /* The child sent and the parent received. The queue count is 0 because the one message was
       read. */
    CHECK_INT(msg_record.msg_lspid, child);
    CHECK_INT(msg_record.msg_lrpid, getpid());
    CHECK(msg_record.msg_qbytes > 0);
    CHECK(msg_record.msg_stime <= now && msg_record.msg_stime > now - 100);
    CHECK(msg_record.msg_rtime <= now && msg_record.msg_rtime > now - 100);
    CHECK(msg_record.msg_ctime <= now && msg_record.msg_ctime > now - 100);
    check_case("IPC_SET");
    /* Only the mode is changed. The rest of the record is what IPC_STAT just filled in, so IPC_SET
       gets back the values it reported. */
    msg_record.msg_perm.mode = 0640;
    CHECK_INT(msgctl(queue, IPC_SET, &msg_record), 0);
    CHECK_INT(msgctl(queue, IPC_STAT, &msg_record), 0);
    CHECK_INT(msg_record.msg_perm.mode & 0777, 0640);

    check_case("no message of a type");
    errno = 0;
    /* The queue is empty. With IPC_NOWAIT a missing message of type 3 gives ENOMSG instead of a
       wait. */
    CHECK_INT(msgrcv(queue, &m, sizeof m.text, 3, IPC_NOWAIT), -1);
    CHECK_INT(errno, ENOMSG);

    check_case("removal");
    CHECK_INT(shmdt(area), 0);
    CHECK_INT(shmctl(shm, IPC_RMID, 0), 0);
    CHECK_INT(semctl(sem, 0, IPC_RMID), 0);
    CHECK_INT(msgctl(queue, IPC_RMID, 0), 0);
    errno = 0;
    CHECK_INT(semctl(sem, 0, GETVAL), -1);
    /* A removed set may report either EINVAL or EIDRM, and both are accepted. */
    CHECK(errno == EINVAL || errno == EIDRM);
    errno = 0;
    CHECK_PTR(shmat(shm, 0, 0), (void *)-1);
    CHECK_INT(errno, EINVAL);
    errno = 0;
    /* Without IPC_CREAT, msgget fails with ENOENT when no queue exists under the key. */
    CHECK_INT(msgget(0x7eed0001, 0), -1);
    CHECK_INT(errno, ENOENT);
    return check_done();
}
