"""A PPPoE discovery that a real concentrator completes, and a download with an address that the user types."""

import network_peers as peers
from internet_update_steps import (ARCHIVE, BAND, INDEX, ROM, answer, archive, choose_connection, enable_network_stack,
                                   index_of, reopen)
from scenario import Scenario

PPPOE, FIXED_IP = 1, 2
STATION = "10.9.0.7"

peers.enter_own_network()
with Scenario(network=peers.NETWORK) as pc:
    web = peers.WebServer(pc.state / "www")
    web.put(INDEX, index_of(1202))
    web.put(ARCHIVE, archive())
    enable_network_stack(pc)

    only_pppoe = "ether proto 0x8863 or ether proto 0x8864"
    with peers.pppoe_server(pc.state), peers.capture(pc.state, only_pppoe, "_ws.col.Info", "_ws.malformed") as frames:
        choose_connection(pc, PPPOE)
        pc.wait_text("account and password", BAND)
        pc.press(*"me", "tab", *"hush", "tab", "tab", "enter")
        answer(pc, "Connection Failed")
        pc.wait(lambda: "Configuration Request" in frames.log.read_text(), "our first PPP packet")
    seen = frames.log.read_text()
    assert all(name in seen for name in ("PADI", "PADO", "PADR", "PADS")) and "Malformed" not in seen, seen
    # The concentrator ends the session at once, since its PPP daemon exits: that is heard, and not answered.
    assert seen.count("(PADT)") == 1 and "LCP_FAIL" in pc.log(), seen
    assert "hush" not in pc.log()

    with peers.dnsmasq(pc.state):
        reopen(pc)
        choose_connection(pc, FIXED_IP)
        pc.wait_text("following addresses", BAND)
        for octet in f"{STATION}.255.255.255.0.{peers.ROUTER}.{peers.ROUTER}".split("."):
            pc.press(*octet, "tab")
        pc.screenshot("addresses")
        pc.press("tab", "enter")
        answer(pc, "Latest BIOS file")
        pc.wait_text("Download successfully", BAND)
    assert [request[:2] for request in web.requests] == [(STATION, INDEX), (STATION, ARCHIVE)], web.requests
    assert pc.stick.read("UPDATE01.CAP") == ROM
