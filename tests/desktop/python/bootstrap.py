"""The Linux half of Python.cpp: PORT SITE_PACKAGES SCRIPT [ARGUMENT...]."""

import os
import runpy
import socket
import sys
import threading

_, port, site_packages, *sys.argv = sys.argv
windows = socket.create_connection(("127.0.0.1", int(port)))
# As on a Chinese Windows, where a pipe gets the system's code page.
sys.stdout, sys.stderr = (open(os.dup(windows.fileno()), "w", encoding="gbk") for _ in range(2))


def end_with_windows_half():
    try:
        windows.recv(1)
    finally:
        os._exit(1)


threading.Thread(target=end_with_windows_half, daemon=True).start()
sys.path.append(site_packages)
runpy.run_path(sys.argv[0], run_name="__main__")
