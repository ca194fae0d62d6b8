#!/usr/bin/env python3
"""A tiny HTTPS server for the connectivity tests.

Usage: https_server.py CERT KEY STATUS BODY_FILE PORT_FILE LOG_FILE
Answers every POST with STATUS and the bytes of BODY_FILE (re-read for each request, so a test can change
the answer), appends each request body to LOG_FILE, and writes the chosen port to PORT_FILE.
"""
import http.server
import ssl
import sys

cert, key, status, body_file, port_file, log_file = sys.argv[1:7]


class Handler(http.server.BaseHTTPRequestHandler):
    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0"))
        data = self.rfile.read(length)
        with open(log_file, "ab") as log:
            log.write(self.path.encode() + b" " + data + b"\n")
        with open(body_file, "rb") as f:
            body = f.read()
        with open(status_file(), "r") as f:
            code = int(f.read().strip() or status)
        self.send_response(code)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


def status_file():
    return body_file + ".status"


with open(status_file(), "w") as f:
    f.write(status)
server = http.server.HTTPServer(("127.0.0.1", 0), Handler)
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(cert, key)
server.socket = context.wrap_socket(server.socket, server_side=True)
with open(port_file + ".tmp", "w") as f:
    f.write(str(server.server_address[1]))
import os
os.replace(port_file + ".tmp", port_file)
server.serve_forever()
