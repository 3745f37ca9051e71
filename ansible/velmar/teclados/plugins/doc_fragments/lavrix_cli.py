# -*- coding: utf-8 -*-
# Copyright: Velmar; MIT licence
from __future__ import absolute_import, division, print_function

__metaclass__ = type


class ModuleDocFragment(object):
    # The option every module of the collection shares.
    DOCUMENTATION = r'''
options:
  lavrix_cli:
    description:
      - O programa C(lavrix-cli) a usar; um nome sem C(/) é procurado no PATH do caixa.
    type: str
    default: lavrix-cli
'''
