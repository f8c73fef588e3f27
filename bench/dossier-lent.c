// A folder as slow as a school's file server: a FUSE passthrough of a local
// folder that waits a fixed time before every file operation, as a network
// adds to each request sent to the server.
//
//   dossier-lent SOURCE POINT MS [fuse options]     (e.g. -f to stay in front)
//
// SIGUSR1 makes the folder vanish as when the cable is pulled or the server
// restarts: every operation then fails with ENOTCONN ("Transport endpoint is
// not connected", what a dead network mount answers); SIGUSR2 brings it back.
#define FUSE_USE_VERSION 31
#define _GNU_SOURCE

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <fuse.h>
#include <limits.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <time.h>
#include <unistd.h>

// Absolute path of the folder being passed through; every FUSE path, which starts with '/', is
// appended to it.
static char source[PATH_MAX];
// Set once from the command line; attendre treats zero or less as no wait.
static volatile sig_atomic_t delaiMs = 0;
// Written by the signal handler and read at the start of each operation, so it is a volatile
// sig_atomic_t.
static volatile sig_atomic_t coupe = 0;

// Splits the milliseconds into seconds and nanoseconds (1250 ms gives {1, 250000000}); nanosleep
// stores the time left in t when interrupted, so the loop sleeps only the remainder after a
// SIGUSR1 or SIGUSR2 arrives.
static void attendre(void) {
    if (delaiMs > 0) {
        struct timespec t = {delaiMs / 1000, (long)(delaiMs % 1000) * 1000000L};
        while (nanosleep(&t, &t) != 0 && errno == EINTR) {
        }
    }
}

// Every operation starts here: the delay, then the cut.
#define ENTREE()                                                                                   \
    do {                                                                                           \
        attendre();                                                                                \
        if (coupe) return -ENOTCONN;                                                               \
    } while (0)

// Joins the source folder and the mounted path, e.g. "/srv/classe" and "/Eleves.dat" give
// "/srv/classe/Eleves.dat"; snprintf cuts the result at PATH_MAX.
static void reel(char* sortie, const char* chemin) {
    snprintf(sortie, PATH_MAX, "%s%s", source, chemin);
}

static void* lent_init(struct fuse_conn_info* conn, struct fuse_config* cfg) {
    (void)conn;
    // Inode numbers from the underlying stat calls are shown as they are, instead of numbers made
    // up by FUSE.
    cfg->use_ino = 1;
    // No cache of attributes or names: each look-up reaches the "server".
    cfg->entry_timeout = 0;
    cfg->attr_timeout = 0;
    cfg->negative_timeout = 0;
    return NULL;
}

static int lent_getattr(const char* chemin, struct stat* st, struct fuse_file_info* fi) {
    ENTREE();
    // With an open file the attributes come from its descriptor; otherwise lstat reports a
    // symbolic link itself rather than its target.
    int r = fi ? fstat((int)fi->fh, st) : 0;
    if (!fi) {
        char p[PATH_MAX];
        reel(p, chemin);
        r = lstat(p, st);
    }
    return r == -1 ? -errno : 0;
}

static int lent_access(const char* chemin, int masque) {
    ENTREE();
    char p[PATH_MAX];
    reel(p, chemin);
    return access(p, masque) == -1 ? -errno : 0;
}

static int lent_readlink(const char* chemin, char* tampon, size_t taille) {
    ENTREE();
    char p[PATH_MAX];
    reel(p, chemin);
    // readlink does not write a terminator, so one byte is kept free for the '\0' FUSE expects; a
    // longer target is cut silently.
    ssize_t n = readlink(p, tampon, taille - 1);
    if (n == -1) return -errno;
    tampon[n] = '\0';
    return 0;
}

static int lent_readdir(const char* chemin, void* tampon, fuse_fill_dir_t remplir, off_t decalage,
                        struct fuse_file_info* fi, enum fuse_readdir_flags drapeaux) {
    (void)decalage;
    (void)fi;
    (void)drapeaux;
    ENTREE();
    char p[PATH_MAX];
    reel(p, chemin);
    DIR* d = opendir(p);
    if (!d) return -errno;
    struct dirent* e;
    while ((e = readdir(d)) != NULL) {
        struct stat st;
        memset(&st, 0, sizeof st);
        st.st_ino = e->d_ino;
        // The directory entry type moved up 12 bits lands on the S_IF file-type bits (DT_DIR, 4,
        // gives S_IFDIR); an unknown type gives mode 0.
        st.st_mode = (mode_t)(e->d_type << 12);
        // The whole listing is passed with offset 0, so the offset argument is ignored; a nonzero
        // return means FUSE's buffer is full.
        if (remplir(tampon, e->d_name, &st, 0, 0)) break;
    }
    closedir(d);
    return 0;
}

static int lent_mkdir(const char* chemin, mode_t mode) {
    ENTREE();
    char p[PATH_MAX];
    reel(p, chemin);
    return mkdir(p, mode) == -1 ? -errno : 0;
}

static int lent_unlink(const char* chemin) {
    ENTREE();
    char p[PATH_MAX];
    reel(p, chemin);
    return unlink(p) == -1 ? -errno : 0;
}

static int lent_rmdir(const char* chemin) {
    ENTREE();
    char p[PATH_MAX];
    reel(p, chemin);
    return rmdir(p) == -1 ? -errno : 0;
}

static int lent_symlink(const char* vers, const char* chemin) {
    ENTREE();
    char p[PATH_MAX];
    reel(p, chemin);
    return symlink(vers, p) == -1 ? -errno : 0;
}

static int lent_rename(const char* de, const char* vers, unsigned int drapeaux) {
    ENTREE();
    // rename(2) cannot honour RENAME_NOREPLACE or RENAME_EXCHANGE, so any flag is refused.
    if (drapeaux) return -EINVAL;
    char a[PATH_MAX], b[PATH_MAX];
    reel(a, de);
    reel(b, vers);
    return rename(a, b) == -1 ? -errno : 0;
}

static int lent_link(const char* de, const char* vers) {
    ENTREE();
    char a[PATH_MAX], b[PATH_MAX];
    reel(a, de);
    reel(b, vers);
    return link(a, b) == -1 ? -errno : 0;
}

static int lent_chmod(const char* chemin, mode_t mode, struct fuse_file_info* fi) {
    ENTREE();
    // When the caller holds an open file, the change goes through its descriptor rather than the
    // path.
    if (fi) return fchmod((int)fi->fh, mode) == -1 ? -errno : 0;
    char p[PATH_MAX];
    reel(p, chemin);
    return chmod(p, mode) == -1 ? -errno : 0;
}

static int lent_chown(const char* chemin, uid_t u, gid_t g, struct fuse_file_info* fi) {
    ENTREE();
    if (fi) return fchown((int)fi->fh, u, g) == -1 ? -errno : 0;
    char p[PATH_MAX];
    reel(p, chemin);
    // lchown, like lstat above and AT_SYMLINK_NOFOLLOW below, acts on a link and not on what it
    // points to.
    return lchown(p, u, g) == -1 ? -errno : 0;
}

static int lent_truncate(const char* chemin, off_t taille, struct fuse_file_info* fi) {
    ENTREE();
    if (fi) return ftruncate((int)fi->fh, taille) == -1 ? -errno : 0;
    char p[PATH_MAX];
    reel(p, chemin);
    return truncate(p, taille) == -1 ? -errno : 0;
}

static int lent_utimens(const char* chemin, const struct timespec tv[2], struct fuse_file_info* fi) {
    ENTREE();
    if (fi) return futimens((int)fi->fh, tv) == -1 ? -errno : 0;
    char p[PATH_MAX];
    reel(p, chemin);
    return utimensat(AT_FDCWD, p, tv, AT_SYMLINK_NOFOLLOW) == -1 ? -errno : 0;
}

static int lent_create(const char* chemin, mode_t mode, struct fuse_file_info* fi) {
    ENTREE();
    char p[PATH_MAX];
    reel(p, chemin);
    // fi->flags already carry O_CREAT from the caller; the descriptor kept in fh serves every
    // later read, write, sync, lock and release.
    int fd = open(p, fi->flags, mode);
    if (fd == -1) return -errno;
    fi->fh = (uint64_t)fd;
    return 0;
}

static int lent_open(const char* chemin, struct fuse_file_info* fi) {
    ENTREE();
    char p[PATH_MAX];
    reel(p, chemin);
    int fd = open(p, fi->flags);
    if (fd == -1) return -errno;
    fi->fh = (uint64_t)fd;
    fi->direct_io = 1; // no page cache: every read reaches the "server"
    return 0;
}

static int lent_read(const char* chemin, char* tampon, size_t taille, off_t decalage,
                     struct fuse_file_info* fi) {
    (void)chemin;
    ENTREE();
    // pread and pwrite take the offset explicitly, so several requests on one descriptor never
    // share a file position.
    ssize_t n = pread((int)fi->fh, tampon, taille, decalage);
    return n == -1 ? -errno : (int)n;
}

static int lent_write(const char* chemin, const char* tampon, size_t taille, off_t decalage,
                      struct fuse_file_info* fi) {
    (void)chemin;
    ENTREE();
    ssize_t n = pwrite((int)fi->fh, tampon, taille, decalage);
    return n == -1 ? -errno : (int)n;
}

static int lent_statfs(const char* chemin, struct statvfs* st) {
    ENTREE();
    char p[PATH_MAX];
    reel(p, chemin);
    return statvfs(p, st) == -1 ? -errno : 0;
}

// Nothing to flush on a passthrough, yet each close still pays the delay and fails with ENOTCONN
// while the folder is cut.
static int lent_flush(const char* chemin, struct fuse_file_info* fi) {
    (void)chemin;
    (void)fi;
    ENTREE();
    return 0;
}

static int lent_release(const char* chemin, struct fuse_file_info* fi) {
    (void)chemin;
    // Without ENTREE the descriptor is closed with no delay, even while the folder is cut.
    close((int)fi->fh);
    return 0;
}

static int lent_fsync(const char* chemin, int donnees, struct fuse_file_info* fi) {
    (void)chemin;
    ENTREE();
    // A nonzero donnees asks for the data only, hence fdatasync.
    int r = donnees ? fdatasync((int)fi->fh) : fsync((int)fi->fh);
    return r == -1 ? -errno : 0;
}

static int lent_flock(const char* chemin, struct fuse_file_info* fi, int op) {
    (void)chemin;
    ENTREE();
    // The lock is taken on the real file, so processes working directly in the source folder see
    // it too.
    return flock((int)fi->fh, op) == -1 ? -errno : 0;
}

// Operations left out stay NULL in this table.
static const struct fuse_operations operations = {
    .getattr = lent_getattr,
    .readlink = lent_readlink,
    .mkdir = lent_mkdir,
    .unlink = lent_unlink,
    .rmdir = lent_rmdir,
    .symlink = lent_symlink,
    .rename = lent_rename,
    .link = lent_link,
    .chmod = lent_chmod,
    .chown = lent_chown,
    .truncate = lent_truncate,
    .open = lent_open,
    .read = lent_read,
    .write = lent_write,
    .statfs = lent_statfs,
    .flush = lent_flush,
    .release = lent_release,
    .fsync = lent_fsync,
    .readdir = lent_readdir,
    .init = lent_init,
    .access = lent_access,
    .create = lent_create,
    .utimens = lent_utimens,
    .flock = lent_flock,
};

// Both signals arrive here: SIGUSR1 sets coupe to 1, SIGUSR2 sets it back to 0.
static void signal_coupe(int s) { coupe = (s == SIGUSR1); }

int main(int argc, char* argv[]) {
    if (argc < 4) {
        fprintf(stderr, "usage: %s SOURCE POINT MS [options de fuse]\n", argv[0]);
        return 2;
    }
    // An absolute path keeps reel correct after fuse_main moves to "/" when it goes to the
    // background.
    if (!realpath(argv[1], source)) {
        perror(argv[1]);
        return 2;
    }
    // A value atoi cannot read gives 0, which means no delay.
    delaiMs = atoi(argv[3]);

    // sa_flags stays 0, without SA_RESTART, so an interrupted nanosleep returns EINTR and attendre
    // resumes it.
    struct sigaction sa;
    memset(&sa, 0, sizeof sa);
    sa.sa_handler = signal_coupe;
    sigaction(SIGUSR1, &sa, NULL);
    sigaction(SIGUSR2, &sa, NULL);

    // fuse_main's arguments: the program, the mount point, then the options.
    char* args[64];
    // Example: "dossier-lent src pt 200 -f" becomes {argv[0], "pt", "-f", NULL} with n = 3; the
    // delay argument is skipped. At most 62 entries are copied, leaving room for the NULL.
    int n = 0;
    args[n++] = argv[0];
    args[n++] = argv[2];
    for (int i = 4; i < argc && n < 62; ++i)
        args[n++] = argv[i];
    args[n] = NULL;
    // The kernel has already applied the caller's umask, so the modes given to mkdir and open are
    // used as received.
    umask(0);
    // No private data is passed, and lent_init returns NULL as well.
    return fuse_main(n, args, &operations, NULL);
}
