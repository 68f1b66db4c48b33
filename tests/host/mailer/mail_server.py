"""Plays the other side of the mailer's tests, with a mail library that is not our own.

mail_server.py read FILE
    prints what a reader of the message sees: From, To, Subject and body
mail_server.py names FILE
    prints how two readers read To: the parser (policy default) and decode_header, which follows
    RFC 2047 and drops a blank between two encoded words. Then the number of encoded words in To.
mail_server.py serve [refuse STEP REPLY | stall STEP [SECONDS]]
    prints a port and takes one connection there. Then it prints the client's greeting (the
    argument of EHLO or HELO), the envelope, what a reader of the message sees, and QUIT if the
    client said it, each after "|" and as far as the conversation got. STEP is one of greeting, ehlo, mail, rcpt, data, end
    (of data) and quit. At that step the server answers REPLY instead, whose lines are parted by
    "|", or it answers nothing,
    until the client hangs up or for SECONDS, after which it hangs up itself.
"""

import asyncio
import email
import email.header
import email.policy
import re
import sys

from aiosmtpd.smtp import SMTP

STEPS = ("greeting", "ehlo", "mail", "rcpt", "data", "end", "quit")


def is_short(line):
    """A display name's encoded word makes its line longer than 78 rather than be cut."""
    return len(line) <= 78 or (len(line) <= 998 and line.count(b"?=") == 1)


def seen_in(raw):
    assert raw.isascii() and all(is_short(line) for line in raw.split(b"\r\n"))
    message = email.message_from_bytes(raw, policy=email.policy.strict)
    assert message["Date"].datetime and not message["Bcc"]
    assert not message.defects and not any(message[name].defects for name in message)
    body = message.get_content().rstrip("\r\n")
    return [message["From"], message["To"], message["Subject"], body]


def names_in(raw):
    seen_in(raw)
    message = email.message_from_bytes(raw, policy=email.policy.default)
    assert not message.defects and not message["To"].defects
    folded = email.message_from_bytes(raw, policy=email.policy.compat32)["To"]
    unfolded = re.sub(r"\r?\n(?=[ \t])", "", folded)
    decoded = str(email.header.make_header(email.header.decode_header(unfolded)))
    return [str(message["To"]), decoded, str(unfolded.count("?="))]


def show(texts):
    sys.stdout.buffer.write("|".join(texts).encode("latin-1"))


class Step:
    """What the server does at the chosen step."""

    def __init__(self, arguments):
        action, self.name, *rest = arguments or [None, None]
        assert self.name in (None, *STEPS)
        self.reply = rest[0].replace("|", "\r\n") if action == "refuse" else None
        self.stall = float(rest[0]) if action == "stall" and rest else None

    def is_(self, step):
        return step == self.name

    async def hold(self, session):
        """Answers nothing until the client hangs up, or hangs up itself after the stall."""
        if self.stall is not None:
            await asyncio.sleep(self.stall)
            session.transport.close()
        await asyncio.Event().wait()

    async def take(self, step, session, go_on):
        """Goes on as usual at any other step."""
        if not self.is_(step):
            await go_on()
        elif self.reply:
            await session.push(self.reply)
        else:
            await self.hold(session)


async def serve(step):
    loop = asyncio.get_running_loop()
    ended = loop.create_future()
    seen = {"greeting": []}

    class Session(SMTP):
        async def _handle_client(self):
            await step.take("greeting", self, super()._handle_client)
            if step.is_("greeting"):
                self.transport.close()

        async def smtp_EHLO(self, hostname):
            seen["greeting"] = [hostname or ""]
            await step.take("ehlo", self, lambda: super(Session, self).smtp_EHLO(hostname))

        async def smtp_HELO(self, hostname):
            seen["greeting"] = [hostname or ""]
            await step.take("ehlo", self, lambda: super(Session, self).smtp_HELO(hostname))

        async def smtp_MAIL(self, arg):
            await step.take("mail", self, lambda: super(Session, self).smtp_MAIL(arg))

        async def smtp_RCPT(self, arg):
            await step.take("rcpt", self, lambda: super(Session, self).smtp_RCPT(arg))

        async def smtp_DATA(self, arg):
            await step.take("data", self, lambda: super(Session, self).smtp_DATA(arg))

        async def smtp_QUIT(self, arg):
            seen["quit"] = True
            await step.take("quit", self, lambda: super(Session, self).smtp_QUIT(arg))

        def connection_lost(self, error):
            seen.setdefault("envelope", self.envelope)
            super().connection_lost(error)
            if not ended.done():
                ended.set_result(None)

    class Handler:
        async def handle_DATA(self, server, session, envelope):
            seen["message"] = envelope.content
            seen["envelope"] = envelope
            if not step.is_("end"):
                return "250 OK"
            if not step.reply:
                await step.hold(server)
            return step.reply

    server = await loop.create_server(
        lambda: Session(Handler(), hostname="localhost"), "127.0.0.1", 0
    )
    print(server.sockets[0].getsockname()[1], flush=True)
    await asyncio.wait_for(ended, 30)
    envelope = seen.get("envelope")
    texts = seen["greeting"]
    if envelope and envelope.mail_from:
        texts += [envelope.mail_from, *envelope.rcpt_tos]
    if "message" in seen:
        texts += seen_in(seen["message"])
    if seen.get("quit"):
        texts.append("QUIT")
    show(texts)


if sys.argv[1] == "serve":
    asyncio.run(serve(Step(sys.argv[2:])))
else:
    with open(sys.argv[2], "rb") as file:
        show((seen_in if sys.argv[1] == "read" else names_in)(file.read()))
