import { useState } from 'react';
import { ModuleIcon } from '../../core/modules/ModuleIcon';
import type { SpecialtyRecord } from './api';
import { badgePath } from './badgePath';

export interface SpecialtyBadgeProps {
  record: SpecialtyRecord;
  /** The detail view loads its badge at once; the list only when the card is seen. */
  large?: boolean;
}

/**
 * The record's badge image, or the module icon above the sigla when there is no
 * image or it fails. The failure sticks for as long as this badge is shown.
 */
export function SpecialtyBadge({ record, large = false }: SpecialtyBadgeProps) {
  const [failed, setFailed] = useState(false);
  const className = `specialty-badge${large ? ' large' : ''}`;
  if (record.imagem && !failed) {
    return (
      <span className={className}>
        <img
          src={badgePath(record.imagem)}
          alt={`Emblema de ${record.nome}`}
          loading={large ? 'eager' : 'lazy'}
          decoding="async"
          onError={() => setFailed(true)}
        />
      </span>
    );
  }
  return (
    <span className={`${className} fallback`}>
      <ModuleIcon name="especialidades" size={large ? 64 : 30} />
      <span className="specialty-badge-code">{record.sigla || 'QUARVO'}</span>
    </span>
  );
}
