#pragma once

/// A port, free for TCP and UDP alike, that lies below the range the system hands out by itself and that no other test
/// on this machine holds while this process lives. A server stopped on it can be started on it again without a
/// stranger's socket taking it in between. Throws when none is free.
int ClaimPort();
