/* The Linux SCSI generic driver (/dev/sg*, and SG_IO on block devices):
   the request record of SG_IO and the driver's requests. */
#ifndef KEEL_SCSI_SG_H
#define KEEL_SCSI_SG_H

#include <keel/defs.h>

/* One piece of a scattered buffer; when iovec_count is not 0, dxferp points at an array of that
   many of these, each two words long on this 32-bit target. */
typedef struct sg_iovec {
    void *iov_base;
    unsigned long iov_len;
} sg_iovec_t;

/* One SCSI command with its data buffer and sense buffer. */
typedef struct sg_io_hdr {
    int interface_id; /* 'S' */
    int dxfer_direction; /* SG_DXFER_* */
    /* The number of bytes at cmdp: 6, 10, 12 or 16, as the operation code's group in scsi.h sets. */
    unsigned char cmd_len;
    unsigned char mx_sb_len; /* room in sbp */
    unsigned short iovec_count; /* 0: dxferp is one buffer */
    unsigned int dxfer_len;
    void *dxferp;
    unsigned char *cmdp;
    void *sbp;
    unsigned int timeout; /* milliseconds */
    unsigned int flags; /* SG_FLAG_* */
    int pack_id;
    void *usr_ptr;
    /* Written back by the driver: */
    unsigned char status;
    /* Holds status masked with STATUS_MASK and shifted right by one, which gives scsi.h's status
       values; sb_len_wr counts the sense bytes stored at sbp, no more than mx_sb_len. */
    unsigned char masked_status;
    unsigned char msg_status;
    unsigned char sb_len_wr;
    unsigned short host_status;
    unsigned short driver_status;
    /* The bytes of dxfer_len that were not transferred. */
    int resid;
    unsigned int duration; /* milliseconds */
    unsigned int info; /* SG_INFO_* */
} sg_io_hdr_t;
/* The offsets follow from the 32-bit layout. interface_id and dxfer_direction take 8 bytes, then
   cmd_len, mx_sb_len and iovec_count take 4 and dxfer_len 4, which puts dxferp at 16. dxferp and
   the six words after it put status at 44. The four status bytes and the two shorts then put resid
   at 52. */
KEEL_STATIC_ASSERT(sizeof(struct sg_io_hdr) == 64, "sg_io_hdr is the driver's 64-byte record");
KEEL_STATIC_ASSERT(__builtin_offsetof(struct sg_io_hdr, dxferp) == 16, "sg_io_hdr dxferp");
KEEL_STATIC_ASSERT(__builtin_offsetof(struct sg_io_hdr, status) == 44, "sg_io_hdr status");
KEEL_STATIC_ASSERT(__builtin_offsetof(struct sg_io_hdr, resid) == 52, "sg_io_hdr resid");

#define SG_INTERFACE_ID_ORIG 'S'

#define SG_DXFER_NONE (-1)
#define SG_DXFER_TO_DEV (-2)
#define SG_DXFER_FROM_DEV (-3)
#define SG_DXFER_TO_FROM_DEV (-4)
#define SG_DXFER_UNKNOWN (-5)

#define SG_FLAG_DIRECT_IO 1
#define SG_FLAG_UNUSED_LUN_INHIBIT 2
#define SG_FLAG_MMAP_IO 4
#define SG_FLAG_NO_DXFER 0x10000
#define SG_FLAG_Q_AT_TAIL 0x10
#define SG_FLAG_Q_AT_HEAD 0x20

/* Bit 0 of info is set when the status, host status or driver status reports a problem; bits 1 and
   2 tell how the data moved. */
#define SG_INFO_OK_MASK 0x1
#define SG_INFO_OK 0x0
#define SG_INFO_CHECK 0x1
#define SG_INFO_DIRECT_IO_MASK 0x6
#define SG_INFO_INDIRECT_IO 0x0
#define SG_INFO_DIRECT_IO 0x2
#define SG_INFO_MIXED_IO 0x4

/* What SG_GET_SCSI_ID fills in. */
typedef struct sg_scsi_id {
    int host_no;
    int channel;
    int scsi_id;
    int lun;
    int scsi_type;
    short h_cmd_per_lun;
    short d_queue_depth;
    int unused[2];
} sg_scsi_id_t;
/* Five ints, two shorts and two unused ints: 20 + 4 + 8 = 32 bytes. */
KEEL_STATIC_ASSERT(sizeof(struct sg_scsi_id) == 32, "sg_scsi_id is 32 bytes");

#define SG_SET_TIMEOUT 0x2201
#define SG_GET_TIMEOUT 0x2202
#define SG_EMULATED_HOST 0x2203
#define SG_SET_TRANSFORM 0x2204
#define SG_GET_TRANSFORM 0x2205
#define SG_GET_COMMAND_Q 0x2270
#define SG_SET_COMMAND_Q 0x2271
#define SG_GET_RESERVED_SIZE 0x2272
#define SG_SET_RESERVED_SIZE 0x2275
#define SG_GET_SCSI_ID 0x2276
#define SG_SET_FORCE_LOW_DMA 0x2279
#define SG_GET_LOW_DMA 0x227a
#define SG_SET_FORCE_PACK_ID 0x227b
#define SG_GET_PACK_ID 0x227c
#define SG_GET_NUM_WAITING 0x227d
#define SG_SET_DEBUG 0x227e
#define SG_GET_SG_TABLESIZE 0x227F
#define SG_GET_VERSION_NUM 0x2282
#define SG_NEXT_CMD_LEN 0x2283
#define SG_SCSI_RESET 0x2284
/* Takes a pointer to a filled sg_io_hdr and returns once the command has finished, with the
   written-back fields set. */
#define SG_IO 0x2285
#define SG_GET_REQUEST_TABLE 0x2286
#define SG_SET_KEEP_ORPHAN 0x2287
#define SG_GET_KEEP_ORPHAN 0x2288
#define SG_GET_ACCESS_COUNT 0x2289

#define SG_SCSI_RESET_NOTHING 0
#define SG_SCSI_RESET_DEVICE 1
#define SG_SCSI_RESET_BUS 2
#define SG_SCSI_RESET_HOST 3

#define SG_MAX_SENSE 16
#define SG_DEFAULT_TIMEOUT (60 * 100)
#define SG_DEF_RESERVED_SIZE 32768

#endif
