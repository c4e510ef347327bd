// The precompiled test header needs a source to be made beside; it has nothing of its own.
