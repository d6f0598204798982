#!/usr/bin/python3
"""Serves the browser build's page folder (Python's own http.server, from Debian's python3).

    tools/web-serve.py PAGE_DIR [--port N] [--bind ADDRESS]

A file with a FILE.gz beside it (tools/web-payload.py makes them) goes out gzip'd to browsers
that accept gzip; .wasm is sent as application/wasm. Nothing is cached, so a rebuilt page shows on
the next reload. Prints "serving http://ADDRESS:PORT/salvage-isles.html" once it listens.
"""
import argparse
import functools
import http.server
import os
import socket
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map,
                          **{".wasm": "application/wasm", ".data": "application/octet-stream",
                             ".js": "text/javascript"})

    def send_head(self):
        path = self.translate_path(self.path)
        packed = path + ".gz"
        if (os.path.isfile(path) and os.path.isfile(packed)
                and "gzip" in self.headers.get("Accept-Encoding", "")):
            with open(packed, "rb") as f:
                body = f.read()
            self.send_response(200)
            self.send_header("Content-Type", self.guess_type(path))
            self.send_header("Content-Encoding", "gzip")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            return _Body(body)
        return super().send_head()

    def end_headers(self):
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def log_message(self, format, *args):
        if os.environ.get("SALVAGE_SERVE_QUIET") != "1":
            super().log_message(format, *args)


class _Body:
    def __init__(self, data):
        self.data = data

    def read(self, *_):
        data, self.data = self.data, b""
        return data

    def close(self):
        pass


def main():
    parser = argparse.ArgumentParser(description="Serve the Salvage Isles web page.")
    parser.add_argument("page_dir")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--bind", default="127.0.0.1")
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.page_dir, "salvage-isles.html")):
        sys.exit(f"web-serve: no salvage-isles.html in {args.page_dir}: build the web preset first")
    handler = functools.partial(Handler, directory=args.page_dir)
    try:
        server = http.server.ThreadingHTTPServer((args.bind, args.port), handler)
    except OSError as e:
        sys.exit(f"web-serve: cannot listen on {args.bind}:{args.port}: {e.strerror}")
    host, port = server.server_address[:2]
    shown = host
    if host in ("0.0.0.0", ""):
        try:
            with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
                s.connect(("10.255.255.255", 1))
                shown = s.getsockname()[0]
        except OSError:
            shown = socket.gethostname()
    print(f"serving http://{shown}:{port}/salvage-isles.html", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
