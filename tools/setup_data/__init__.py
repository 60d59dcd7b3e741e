"""The setup-data compiler: records, the reader of forms packages, and the blob writer."""
